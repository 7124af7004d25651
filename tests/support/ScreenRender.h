#pragma once

#include <QString>

class QImage;
class QWidget;

// Writes what a screen test checked as a PNG under test-output/screens/<area>/<state>.png in the build
// folder, so that every state can be looked at without starting the program. Returns the file's path.
QString saveScreenRender(QWidget& widget, const QString& area, const QString& state);
QString saveScreenRender(const QImage& image, const QString& area, const QString& state);
