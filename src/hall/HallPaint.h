#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The shapes the hall views are drawn with. Corners are plain circular arcs: the nearest Qt has to the
// continuous corners the hall is designed with.

void fillRounded(QPainter& painter, const QRectF& rect, double radius, const QColor& color);
// A border drawn inside the rectangle's edge, so that a thick line never spills over the neighbours.
void strokeRoundedInside(QPainter& painter, const QRectF& rect, double radius, const QColor& color, double width);
// `colour` at `opacity` as it shows over the opaque `under`, itself opaque. The raster engine fills an opaque
// colour many times faster than a translucent one, which it blends span by span: use it for a shape that lies
// wholly on `under`.
QColor opaqueOver(const QColor& colour, double opacity, const QColor& under);
// A rounded rectangle whose corner radius is half its shorter side.
double capsuleRadius(const QRectF& rect);
// The rectangle scaled around its centre.
QRectF scaledAroundCentre(const QRectF& rect, double scale);
