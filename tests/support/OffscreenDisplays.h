#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Displays of the offscreen platform, plugged and unplugged through the platform's own configuration call.

// A display of that size at `x` on the row of displays, as the offscreen configuration describes it.
QJsonObject offscreenDisplay(const QString& name, int x, int width, int height);

// Replaces the platform's displays with these, then lets the screen signals arrive.
void setOffscreenDisplays(const QJsonArray& displays);
