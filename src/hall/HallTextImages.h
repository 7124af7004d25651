#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;
class QPointF;

// Hall texts drawn from images made once. The raster engine draws glyphs larger than its glyph cache holds
// (the last number, the tiles, the banners at 4K) as outlines filled anew on every paint; a view that repaints
// for its entrances and countdown keeps them here instead. Keyed by font, text, colour and where the text
// falls within a pixel, so that a text shows exactly as drawn directly.
class HallTextImages final
{
public:
    HallTextImages();
    Q_DISABLE_COPY_MOVE(HallTextImages)

    // Draws `text` with its baseline starting at `origin`, as QPainter::drawText would. Texts the glyph cache
    // already serves, and painters turned or scaled beyond an entrance's range, draw directly.
    void draw(QPainter& painter, const QPointF& origin, const QFont& font, const QString& text, const QColor& colour);

private:
    struct Image
    {
        QImage pixels;
        QPoint offset; // of the image's corner from the pixel that holds the origin
    };

    const Image* imageOf(const QPaintDevice& device,
                         const QFont& font,
                         const QString& text,
                         const QColor& colour,
                         const QPointF& fraction);

    QCache<QString, Image> m_images;
};
