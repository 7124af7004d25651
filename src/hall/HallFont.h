#pragma once

#include <QFont>

// The weights the hall's texts are set in. DejaVu Sans has a book and a bold face: the lighter weights
// use the book face, the heavier ones the bold face.
enum class HallWeight
{
    regular,
    medium,
    semibold,
    bold,
    heavy,
    black
};

// The hall's typeface, DejaVu Sans, loaded from the files of fonts-dejavu-core so that the hall looks the
// same whatever the desktop's font set-up; its digits all have the same advance, so numbers do not jump.
// `pixelSize` is in device-independent pixels, rounded to a whole one. Needs a QGuiApplication.
QFont hallFont(double pixelSize, HallWeight weight);

// Sets the font's size in device-independent pixels, whatever the display's resolution: a size in points would
// grow with a display of more dots per inch and leave the layouts, measured at another, behind. QFont keeps
// pixel sizes whole.
void setHallPixelSize(QFont& font, double pixelSize);
