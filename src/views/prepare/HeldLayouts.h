#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// Holds the layouts of some widgets still while a redraw shows, hides and changes many cards among them: each
// card shown would otherwise lay out again, there and then, every widget above it. Released, the layouts wait
// for the next pass of the event loop, which lays out once what changed.
class HeldLayouts final
{
public:
    explicit HeldLayouts(const std::vector<QWidget*>& widgets);
    ~HeldLayouts();
    Q_DISABLE_COPY_MOVE(HeldLayouts)

private:
    // A redraw may delete a card it held.
    std::vector<QPointer<QWidget>> m_widgets;
};
