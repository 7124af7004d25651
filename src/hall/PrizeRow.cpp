/*
 * Turns a prize record into a plain value, fits it into a row of limited height, and paints that
 * row. PrizeInfo::of gathers the data, layoutPrizeRow decides which parts appear and where, and
 * paintPrizeRow follows those decisions. The painter takes texts from the layout but the picture
 * from the PrizeInfo, so both must describe the same prize. Sizes derive from the row size s in
 * the style.
 */
#include "hall/PrizeRow.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/Prize.h"
#include "model/PrizeImages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{
const QString unknownContent = QStringLiteral("Contenu à préciser");
} // namespace

PrizeInfo PrizeInfo::of(const Prize& prize, const DataLocation* location, const std::optional<QUuid>& nightId)
{
    PrizeInfo info;
    info.number = prize.number();
    info.contentLines = prize.contentLines();
    info.donor = prize.donor();
    // Without a location no picture is looked up, and the row is laid out as text only.
    if (location) {
        info.image = prizeImage(*location, prize.imageName(), nightId);
    }
    return info;
}

QString prizeNameLine(const std::optional<qint64>& number)
{
    return number ? QStringLiteral("LOT ") + QString::number(*number) : QStringLiteral("LOT");
}

QString prizeContentText(const PrizeInfo& prize, bool detail)
{
    if (prize.contentLines.isEmpty()) {
        return unknownContent;
    }
    return prize.contentLines.join(detail ? QStringLiteral("\n") : QStringLiteral(" · "));
}

namespace
{
TextStyle nameStyle(double s)
{
    return {hallFontSize(0.45 * s, 1), HallWeight::heavy, 1, 1};
}

TextStyle contentStyle(double s, bool detail)
{
    return detail ? TextStyle{hallFontSize(0.8 * s, 1), HallWeight::heavy, 12, 0.55}
                  : TextStyle{hallFontSize(0.8 * s, 1), HallWeight::heavy, 3, 0.4};
}

// The floor of 8 applies after scaling: a size of 10 at scale 0.55 would be 5.5 and is measured at
// 8.
double lineHeightAt(const TextStyle& style, double scale)
{
    return QFontMetricsF(hallFont(atLeast(8, style.size * scale), style.weight)).height();
}
} // namespace

// The name line counts at full scale and only the content at its smallest. The 0.08 s between them
// must match the spacing in layoutPrizeRow, or a row given exactly this height could come out
// short.
double minimumPrizeRowHeight(const PrizeRowStyle& style)
{
    const double s = atLeast(0, style.size);
    const TextStyle content = contentStyle(s, style.detail);
    const double name = style.showsName ? lineHeightAt(nameStyle(s), 1) + 0.08 * s : 0;
    return name + lineHeightAt(content, content.minimumScale);
}

PrizeRowLayout layoutPrizeRow(const PrizeInfo& prize, const PrizeRowStyle& style, double width, double maxHeight)
{
    PrizeRowLayout layout;
    const double s = atLeast(0, style.size);
    const double w = atLeast(0, width);
    const double limit = atLeast(0, maxHeight);
    double textLeft = 0;
    if (prize.image && !prize.image->isNull()) {
        // With s = 36 and enough height the square is 64.8 wide and the text starts at 79.2. A
        // lower limit shrinks the square, and the text moves left with it.
        const double side = std::min(1.8 * s, limit);
        layout.picture = QRectF(0, 0, side, side);
        textLeft = side + 0.4 * s;
    }
    const double textWidth = atLeast(0, w - textLeft);
    const double spacing = 0.08 * s;

    double used = 0;
    if (style.showsName) {
        layout.name = fitText(prizeNameLine(prize.number), nameStyle(s), {textWidth, limit});
        used += layout.name->height() + spacing;
    }
    // Fitted before the content, because its height must be known to tell how much the content may
    // take.
    if (style.detail && !prize.donor.isEmpty()) {
        layout.donor = fitText(QStringLiteral("Offert par ") + prize.donor,
                               {hallFontSize(0.4 * s, 1), HallWeight::medium, 2, 0.6},
                               {textWidth, atLeast(0, limit - used)});
    }
    double donorRoom = layout.donor ? layout.donor->height() + spacing : 0;
    const TextStyle contentLook = contentStyle(s, style.detail);
    const QString content = prizeContentText(prize, style.detail);
    layout.content = fitText(content, contentLook, {textWidth, atLeast(0, limit - used - donorRoom)});
    // Short of room, what the prize holds matters more than who offered it.
    if (layout.donor && atLeast(0, limit - used - donorRoom) < layout.content.height()) {
        layout.donor.reset();
        donorRoom = 0;
        layout.content = fitText(content, contentLook, {textWidth, atLeast(0, limit - used)});
    }

    const double textHeight = used + layout.content.height() + donorRoom;
    // The taller of text and picture decides, but the row never claims more than the limit, even
    // if the text still overflows it.
    layout.height = std::min(limit, std::max(textHeight, layout.picture ? layout.picture->height() : 0.0));
    if (layout.picture) {
        layout.picture->moveTop((layout.height - layout.picture->height()) / 2);
    }
    // Text shorter than the picture is centred beside it: 45 against 65 starts at 10. Text that
    // overflows starts at 0 rather than above the row.
    double y = std::max(0.0, (layout.height - textHeight) / 2);
    if (layout.name) {
        layout.nameRect = QRectF(textLeft, y, textWidth, layout.name->height());
        y += layout.name->height() + spacing;
    }
    layout.contentRect = QRectF(textLeft, y, textWidth, layout.content.height());
    y += layout.content.height() + spacing;
    if (layout.donor) {
        layout.donorRect = QRectF(textLeft, y, textWidth, layout.donor->height());
    }
    return layout;
}

void paintPrizeRow(QPainter& painter,
                   const PrizeInfo& prize,
                   const PrizeRowLayout& layout,
                   const HallTheme& theme,
                   HallTextImages* images)
{
    if (layout.picture && prize.image) {
        const QRectF box = *layout.picture;
        // Scaled to fill the square, proportions kept, the overflow cut by the rounded clip.
        const QSizeF scaled = QSizeF(prize.image->size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(0, 0), scaled);
        target.moveCenter(box.center());
        // The clip and the render hints must not outlast the picture, or the clip would cut away
        // the texts drawn next.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        // The square is normally 1.8 s wide, so this gives a quarter of s: 9 for a side of 64.8. A
        // square reduced by the height limit gets a proportionally smaller corner.
        const double radius = 0.25 * box.width() / 1.8;
        clip.addRoundedRect(box, radius, radius);
        painter.setClipPath(clip);
        painter.drawImage(target, *prize.image);
        painter.restore();
    }
    if (layout.name) {
        painter.setPen(theme.secondaryText);
        drawFittedText(painter, *layout.name, layout.nameRect, Qt::AlignLeft | Qt::AlignTop, images);
    }
    painter.setPen(theme.text);
    drawFittedText(painter, layout.content, layout.contentRect, Qt::AlignLeft | Qt::AlignTop, images);
    if (layout.donor) {
        painter.setPen(theme.secondaryText);
        drawFittedText(painter, *layout.donor, layout.donorRect, Qt::AlignLeft | Qt::AlignTop, images);
    }
}
