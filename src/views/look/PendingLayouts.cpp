#include "views/look/PendingLayouts.h"

#include <QCoreApplication>
#include <QEvent>

void layOutPendingNow()
{
    // Deeper than the admin window's nesting: from an item line of a prize up to the window itself.
    constexpr int levels = 24;
    for (int level = 0; level < levels; ++level) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}
