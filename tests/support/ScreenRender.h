#pragma once

#include <QString>

class QImage;
class QWidget;

// Writes what a screen test checked as a PNG under test-output/screens/<area>/<state>.png in the build
// folder, so that every state can be looked at without starting the program. Returns the file's path.
// A widget that shows a stand-in (a widget whose `standInProperty` is true) is no screen of the application:
// nothing is written for it (a render left by an earlier run is removed) and the path returned is empty.
QString saveScreenRender(QWidget& widget, const QString& area, const QString& state);
QString saveScreenRender(const QImage& image, const QString& area, const QString& state);

// The dynamic property that marks a test's stand-in for a part of the window.
inline constexpr const char* standInProperty = "ludoraStandIn";

// Whether the widget, or a child of it that shows with it, is a stand-in.
bool showsStandIn(const QWidget& widget);
