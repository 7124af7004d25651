#pragma once

#include <QWidget>

#include <functional>

class AdminThemed;
class BusyIcon;
class GameNightController;
class Interface;
class QLabel;
template <typename T> class Segmented;

// The bowl rule of the classic games: whether the numbers drawn go back into the bowl between the draw
// goals of a game. It shows the open loto's rule (false without a loto), changes it through the engine and
// is fixed, with a lock, once the preparation is over. Label and choice stand side by side when they fit,
// else one under the other; neither shrinks.
class BowlRuleRow final : public QWidget
{
    Q_OBJECT

public:
    BowlRuleRow(AdminThemed& look, GameNightController& ctl, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(BowlRuleRow)

    static QString caption();
    // Re-reads the rule; `editable` is the program's editable flag.
    void refresh(bool editable);
    Segmented<bool>& choice() const { return *m_choice; }
    BusyIcon& lock() const { return *m_lock; }

private:
    AdminThemed& m_look;
    GameNightController& m_ctl;
    BusyIcon* m_lock;
    Segmented<bool>* m_choice;
};
