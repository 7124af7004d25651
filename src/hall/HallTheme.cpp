/*
 * Holds the two colour sets of the hall, each filled by a lambda at the first call and kept in a
 * function-local static. The references therefore stay valid, and a view can tell whether its
 * theme changed by comparing addresses, as IntermissionView::setTheme() does.
 */
#include "hall/HallTheme.h"

const HallTheme& HallTheme::dark()
{
    // The constructor is private; the lambda may call it because it stands inside a member
    // function. A colour left out here would stay an invalid QColor, so a new field needs a value
    // in both sets.
    static const HallTheme theme = [] {
        HallTheme t;
        t.background = QColor(16, 22, 19);
        t.text = Qt::white;
        t.secondaryText = QColor(201, 210, 203);
        t.cardBackground = QColor(27, 38, 32);
        t.border = QColor(61, 77, 67);
        t.numberBackground = QColor(27, 38, 32);
        t.numberText = QColor(242, 194, 48);
        t.drawnBackground = QColor(44, 106, 63);
        t.drawnText = Qt::white;
        t.undrawnText = QColor(134, 147, 138);
        t.latestBackground = QColor(242, 194, 48);
        t.latestText = QColor(23, 32, 26);
        t.latestBorder = Qt::white;
        t.warningBackground = QColor(194, 86, 15);
        t.warningText = Qt::white;
        t.winBackground = QColor(242, 194, 48);
        t.winText = QColor(23, 32, 26);
        t.missBackground = QColor(198, 40, 40);
        t.missText = Qt::white;
        t.schema = PublicTheme::dark;
        return t;
    }();
    return theme;
}

const HallTheme& HallTheme::light()
{
    static const HallTheme theme = [] {
        HallTheme t;
        t.background = QColor(244, 243, 238);
        t.text = QColor(23, 32, 26);
        t.secondaryText = QColor(51, 64, 58);
        t.cardBackground = Qt::white;
        t.border = QColor(207, 204, 194);
        // The reverse of the dark set, which puts these gold digits on a dark card: here the card
        // is gold and the digits dark.
        t.numberBackground = QColor(242, 194, 48);
        t.numberText = QColor(23, 32, 26);
        t.drawnBackground = QColor(44, 106, 63);
        t.drawnText = Qt::white;
        t.undrawnText = QColor(91, 99, 93);
        t.latestBackground = QColor(242, 194, 48);
        t.latestText = QColor(23, 32, 26);
        t.latestBorder = QColor(23, 32, 26);
        t.warningBackground = QColor(154, 74, 12);
        t.warningText = Qt::white;
        t.winBackground = QColor(44, 106, 63);
        t.winText = Qt::white;
        t.missBackground = QColor(179, 38, 30);
        t.missText = Qt::white;
        t.schema = PublicTheme::light;
        return t;
    }();
    return theme;
}

const HallTheme& HallTheme::of(PublicTheme theme)
{
    // A value other than light falls back to the dark set.
    return theme == PublicTheme::light ? light() : dark();
}
