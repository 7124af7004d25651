/*
 * Ties the right margin of a scroll area's content to its vertical bar, taking a range maximum
 * above 0 as the bar showing.
 */
#include "views/look/ScrollClearance.h"

#include <QScrollArea>
#include <QScrollBar>

void keepClearOfScrollBar(QScrollArea& area)
{
    QObject::connect(area.verticalScrollBar(), &QScrollBar::rangeChanged, &area, [&area](int, int maximum) {
        // Looked up at each change, so content set after this call is covered too.
        if (QWidget* content = area.widget()) {
            QMargins margins = content->contentsMargins();
            margins.setRight(maximum > 0 ? scrollBarClearance : 0);
            content->setContentsMargins(margins);
        }
    });
}
