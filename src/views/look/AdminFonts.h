#pragma once

#include <QFont>

enum class AdminWeight
{
    regular,
    semibold, // DejaVu Sans has no semibold face: drawn bold
    bold,
    heavy, // drawn bold, the heaviest face there is
};

// The one typeface of the admin window: DejaVu Sans, loaded from the files of fonts-dejavu-core so that the
// window looks the same whatever the desktop's font set-up. Sizes in device-independent pixels; its digits
// are tabular, so numbers that change in place do not shift. Needs a QGuiApplication.
QFont adminFont(int pixelSize, AdminWeight weight = AdminWeight::regular);

// The height that a label in this font takes for exactly `lines` lines: a little more than as many line
// spacings, so that a box cut to it never cuts the last line's descenders. Needs a QApplication.
int labelLinesHeight(const QFont& font, int lines);
