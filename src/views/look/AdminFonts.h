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
