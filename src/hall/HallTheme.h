#pragma once

#include "model/Vocabularies.h"

#include <QColor>

// The colours of the hall screen. Exactly two sets exist, dark() and light(), built once; the hall root
// picks one from the open loto's theme and hands it to every view, which takes its colours from it only.
// A plain value: copies are fine, but only the two sets are ever made.
struct HallTheme
{
    QColor background;        // the whole hall window
    QColor text;              // default colour of every hall text
    QColor secondaryText;     // subtitles, captions, secondary lines
    QColor cardBackground;    // cards and panels
    QColor border;            // thin borders of cells and badges
    QColor numberBackground;  // the last-number card
    QColor numberText;        // the last number, its card's texts, the clock
    QColor drawnBackground;   // cell of a drawn number
    QColor drawnText;         // text of a drawn number
    QColor undrawnText;       // text of a number not drawn
    QColor latestBackground;  // cell of the newest number
    QColor latestText;        // text of the newest number
    QColor latestBorder;      // border of the newest number's cell
    QColor warningBackground; // pause and warning banners
    QColor warningText;       // text on them
    QColor winBackground;     // the win card and won banners
    QColor winText;           // text on them
    QColor missBackground;    // a declared number that was not drawn
    QColor missText;          // text on it
    PublicTheme schema = PublicTheme::dark;

    static const HallTheme& dark();
    static const HallTheme& light();
    static const HallTheme& of(PublicTheme theme);

private:
    HallTheme() = default;
};
