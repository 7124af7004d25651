#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>

#include <optional>

class QImage;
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

// Where a point of the painter's space lands among the pixels of what it paints, for images made once and drawn
// pixel for pixel: the whole pixel and the fraction within it. Counted without the offset of a widget in its
// window, which the painter adds again to whatever it draws. None for a painter that turns or scales, or a
// device of another pixel ratio: there an image would not land pixel for pixel.
struct PixelPlace
{
    QPoint pixel;
    QPointF fraction;
};
std::optional<PixelPlace> pixelPlace(const QPainter& painter, const QPointF& point);
// Draws `image` one pixel on one pixel, its corner on `pixel` as pixelPlace() counts it.
void drawPixels(QPainter& painter, const QPoint& pixel, const QImage& image);
