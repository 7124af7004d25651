#pragma once

#include <QString>

class QImage;
class QWidget;

// Writes what a screen test checked as a PNG under test-output/screens/<area>/<state>.png in the build folder,
// so that every state can be looked at without starting the program. What is written is the application window
// that holds the widget (a window marked by `markApplicationWindow`, or the window a sheet of it stands over),
// whole and as the user sees it, with its sheets and boxes over it. Returns the file's path.
// A widget of no application window, or a window that shows a stand-in, is no screen of the application: nothing
// is written for it (a render left by an earlier run is removed) and the path returned is empty.
QString saveScreenRender(QWidget& widget, const QString& area, const QString& state);

// Marks one of the windows the application built (its admin window, its hall window): the only windows whose
// grabs are renders, so that a view painted alone or a test's own window never passes for a screen.
void markApplicationWindow(QWidget& window);

// What the user sees of a window: the window and, over it where they stand, the sheets and boxes that are windows
// of their own (a sheet's own sheet over it).
QImage windowAsShown(QWidget& window);

// What the display shows where the window and the sheets and boxes over it stand, with the frames, places and
// stacking their window manager gives them: the screen's own pixels on a real display (xcb), else windowAsShown.
QImage screenAsShown(QWidget& window);

// As saveScreenRender, from what the display shows (screenAsShown).
QString saveScreenPixelsRender(QWidget& widget, const QString& area, const QString& state);

// The renders of a run on a real X server stand beside those of the offscreen platform.
QString platformArea(const QString& area);

// The dynamic property that marks a test's stand-in for a part of the window.
inline constexpr const char* standInProperty = "ludoraStandIn";

// Whether the widget, or a child of it that shows with it, is a stand-in.
bool showsStandIn(const QWidget& widget);
