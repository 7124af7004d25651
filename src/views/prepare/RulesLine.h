#pragma once

#include <QWidget>

class AdminThemed;
class BusyIcon;
class QLabel;
struct BoardChecks;

// The sentence under the program that sums up the board's value rules: a check mark when they all hold,
// else a warning sign before the problems, which never block anything.
class RulesLine final : public QWidget
{
    Q_OBJECT

public:
    explicit RulesLine(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(RulesLine)

    void setChecks(const BoardChecks& checks);
    QString text() const;
    bool holds() const { return m_holds; }

private:
    void colour();

    AdminThemed& m_look;
    BusyIcon* m_okIcon;
    BusyIcon* m_warningIcon;
    QLabel* m_text;
    bool m_holds = true;
};
