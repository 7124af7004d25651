#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// Holds the layouts of some widgets still while a redraw shows, hides and changes many cards among them: each
// card shown would otherwise lay out again, there and then, every widget above it. Released, the layouts are
// laid out once each, in the order given, which puts the innermost first.
class HeldLayouts final
{
public:
    explicit HeldLayouts(const std::vector<QWidget*>& innermostFirst);
    ~HeldLayouts();
    Q_DISABLE_COPY_MOVE(HeldLayouts)

private:
    // A redraw may delete a card it held.
    std::vector<QPointer<QWidget>> m_widgets;
};
