#pragma once

#include <QWidget>

class AdminThemed;
class Target;

// The cancelled wins of one draw goal, earliest first, each a consolation prize still to hand out. Built
// from the draw goal once; it keeps no pointer to it. Takes no room when there is none.
class ConsolationLines final : public QWidget
{
    Q_OBJECT

public:
    ConsolationLines(AdminThemed& look, const Target& target, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ConsolationLines)

    QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};
