#pragma once

#include <QFont>

// The one typeface of every document: DejaVu Sans, loaded from the files of fonts-dejavu-core so that a
// document looks the same on every machine, whatever the desktop's font set-up would choose. Its digits are
// tabular, so columns of times and numbers line up. Sizes are in PDF points; needs a QGuiApplication.
QFont documentFont(double pointSize, QFont::Weight weight = QFont::Normal);
