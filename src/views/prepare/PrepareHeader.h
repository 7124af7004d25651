#pragma once

#include "views/prepare/PrepareSection.h"

#include <QWidget>

#include <vector>

class AdminThemed;
class BusyIcon;
class GameNightController;
class Interface;
class PrepareTabButton;
class QLabel;

// The top line of the preparation step: the three tabs, each with its alert dot while its content is not
// ready, and at the right the lock badge saying why the step is read-only. Its only effect is to choose the
// tab shown.
class PrepareHeader final : public QWidget
{
    Q_OBJECT

public:
    PrepareHeader(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrepareHeader)

    void setSection(PrepareSection section);
    // Re-reads the notes and the badge; `editable` is the step's editable flag.
    void refresh(bool editable);
    PrepareTabButton& tab(PrepareSection section) const;
    QWidget& lockBadge() const { return *m_badge; }
    QString lockText() const;

signals:
    void sectionChosen(PrepareSection section);

private:
    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    std::vector<PrepareTabButton*> m_tabs;
    QWidget* m_badge;
    BusyIcon* m_lock;
    QLabel* m_lockText;
};
