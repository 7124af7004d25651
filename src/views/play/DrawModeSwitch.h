#pragma once

#include <QWidget>

class AdminThemed;
class Interface;
template <typename T> class Segmented;
struct PlayActions;

// "TIRAGE" and the choice between the random draw and the manual one, where the balls drawn in the hall
// are clicked in the grid.
class DrawModeSwitch final : public QWidget
{
    Q_OBJECT

public:
    DrawModeSwitch(AdminThemed& look, Interface& interface, const PlayActions& actions, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DrawModeSwitch)

    Segmented<bool>& segmented() const { return *m_segmented; }
    void refresh();

private:
    Segmented<bool>* m_segmented;
};
