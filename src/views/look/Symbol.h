#pragma once

#include <QString>

class QColor;
class QPainter;
class QRectF;

// The admin window's symbols, named as the admin views name them ("info.circle.fill", "xmark"), painted as
// glyphs of the Material Icons font in the colour of their role.
QString symbolGlyph(const QString& name);
void paintSymbol(QPainter& painter, const QRectF& box, const QString& name, const QColor& colour, int pixelSize);
