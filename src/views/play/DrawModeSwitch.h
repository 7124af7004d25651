#pragma once

#include <QWidget>

class AdminThemed;
class Interface;
class Segmented;
struct PlayActions;

// "TIRAGE" and the choice between the random draw and the manual one, where the balls drawn in the hall
// are clicked in the grid.
class DrawModeSwitch final : public QWidget
{
    Q_OBJECT

public:
    DrawModeSwitch(AdminThemed& look, Interface& interface, const PlayActions& actions, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DrawModeSwitch)

    Segmented& segmented() const { return *m_segmented; }
    void refresh();

private:
    Interface& m_interface;
    Segmented* m_segmented;
};
