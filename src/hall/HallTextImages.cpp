#include "hall/HallTextImages.h"

#include "hall/HallPaint.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <cmath>
#include <memory>

namespace
{
// The raster engine's glyph cache holds glyphs below this many pixels.
constexpr double cachedGlyphLimit = 64;
// Positions within a pixel are kept to a sixteenth: closer than antialiasing shows.
constexpr double fractionSteps = 16;
// In pixels (4 bytes each): the large texts of a 4K game view several times over, about 24 MB.
constexpr qsizetype budget = 6'000'000;
// The scales of an entrance (a number growing in, overshooting a little), drawn from the still text's image.
constexpr double smallestEntranceScale = 0.5;
constexpr double largestEntranceScale = 1.25;

// A painter that scales the same both ways within an entrance's range, and moves otherwise.
bool isEntrance(const QPainter& painter)
{
    const QTransform transform = painter.combinedTransform();
    const QPaintDevice* device = painter.device();
    return device && device->devicePixelRatioF() == 1 && transform.type() == QTransform::TxScale &&
           transform.m11() == transform.m22() && transform.m11() >= smallestEntranceScale &&
           transform.m11() <= largestEntranceScale;
}

double stepped(double fraction)
{
    return std::round(fraction * fractionSteps) / fractionSteps;
}
} // namespace

HallTextImages::HallTextImages()
    : m_images(budget)
{}

void HallTextImages::draw(
    QPainter& painter, const QPointF& origin, const QFont& font, const QString& text, const QColor& colour)
{
    const QPaintDevice* device = painter.device();
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * (device ? device->logicalDpiY() : 96) / 72.0;
    const std::optional<PixelPlace> place =
        !text.isEmpty() && pixels >= cachedGlyphLimit ? pixelPlace(painter, origin) : std::nullopt;
    const Image* image = nullptr;
    if (place) {
        const QPointF fraction(stepped(place->fraction.x()), stepped(place->fraction.y()));
        image = imageOf(*device, font, text, colour, fraction);
    } else if (!text.isEmpty() && pixels >= cachedGlyphLimit && isEntrance(painter)) {
        // Each frame of an entrance scales the still text's image rather than filling its outlines anew.
        if (const Image* still = imageOf(*device, font, text, colour, QPointF(0, 0))) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(origin + QPointF(still->offset), QSizeF(still->pixels.size())), still->pixels);
            painter.restore();
            return;
        }
    }
    if (!image) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(origin, text);
        return;
    }
    drawPixels(painter, place->pixel + image->offset, image->pixels);
}

const HallTextImages::Image* HallTextImages::imageOf(
    const QPaintDevice& device, const QFont& font, const QString& text, const QColor& colour, const QPointF& fraction)
{
    const QString key = font.key() + QLatin1Char('|') + QString::number(device.logicalDpiX()) + QLatin1Char('x') +
                        QString::number(device.logicalDpiY()) + QLatin1Char('|') +
                        QString::number(colour.rgba64(), 16) + QLatin1Char('|') + QString::number(fraction.x()) +
                        QLatin1Char(',') + QString::number(fraction.y()) + QLatin1Char('|') + text;
    if (const Image* found = m_images.object(key)) {
        return found;
    }
    const QFontMetricsF metrics(font, &device);
    // Room around the ink the metrics give, which may round a glyph's outline inwards.
    const int margin = 2 + static_cast<int>(std::ceil(0.02 * metrics.height()));
    const QRect area =
        metrics.boundingRect(text).translated(fraction).toAlignedRect().adjusted(-margin, -margin, margin, margin);
    const qsizetype cost = static_cast<qsizetype>(area.width()) * area.height();
    if (area.isEmpty() || cost > budget) {
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    image->pixels = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    // The device's resolution, so that the font takes the same pixel size in the image.
    image->pixels.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
    image->pixels.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    image->pixels.fill(Qt::transparent);
    image->offset = area.topLeft();
    QPainter painter(&image->pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(fraction - QPointF(area.topLeft()), text);
    painter.end();
    const Image* made = image.get();
    return m_images.insert(key, image.release(), cost) ? made : nullptr;
}
