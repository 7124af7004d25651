/*
 * Picks the values that came before the current one and shows them as a title above four equal
 * tiles. previousValues chooses the numbers, layoutPreviousNumbers turns them and a size into
 * rectangles and font sizes, and paintPreviousNumbers draws that layout without measuring the room
 * again. Tile i and value i belong together by index, and a tile without a value is still painted,
 * blank.
 */
#include "hall/PreviousNumbers.h"

#include "hall/HallFont.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTextImages.h"
#include "hall/HallTheme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace
{
// Bounds both the values kept and the tiles laid out. The tile width below subtracts three
// spacings, one fewer than this count, so the two have to change together.
constexpr std::size_t tileCount = 4;
} // namespace

// Works on a copy and walks it backwards. For 5, 12, 33, 40, 71, 8 with lastShown true, 8 is
// dropped and the result is 71, 40, 33, 12; with false it is 8, 71, 40, 33. An empty input gives
// an empty result.
std::vector<qint64> previousValues(const std::vector<qint64>& shownInOrder, bool lastShown)
{
    std::vector<qint64> before = shownInOrder;
    if (lastShown && !before.empty()) {
        before.pop_back();
    }
    std::vector<qint64> values;
    for (auto it = before.rbegin(); it != before.rend() && values.size() < tileCount; ++it) {
        values.push_back(*it);
    }
    return values;
}

PreviousNumbersLayout layoutPreviousNumbers(const std::vector<qint64>& values, const QSizeF& size)
{
    PreviousNumbersLayout layout;
    const QSizeF sane = saneSize(size);
    // The tighter of the two directions sets the scale, so fonts and gaps shrink together: 670 ×
    // 110 gives 0.5, although the width alone would allow 1.
    const double k = std::min(sane.width() / 670, sane.height() / 220);
    layout.scale = k;
    layout.title = fitText(QStringLiteral("PRÉCÉDENTS"), {hallFontSize(26 * k, 1), HallWeight::heavy, 1, 0.5}, sane);
    layout.titleRect = QRectF(0, 0, sane.width(), layout.title.height());
    const double top = layout.titleRect.bottom() + 10 * k;
    const double spacing = 14 * k;
    // At a width of 670 and scale 1 the three gaps take 42, which leaves 157 for each tile. The
    // floor at 0 keeps a tiny strip from producing negative widths.
    const double width = atLeast(0, (sane.width() - 3 * spacing) / tileCount);
    const double height = atLeast(0, sane.height() - top);
    for (std::size_t i = 0; i < tileCount; ++i) {
        layout.tiles.emplace_back(static_cast<double>(i) * (width + spacing), top, width, height);
    }
    // The cut to four is repeated here because the caller may pass a list that did not come from
    // previousValues.
    layout.values.assign(values.begin(),
                         values.begin() + static_cast<std::ptrdiff_t>(std::min(tileCount, values.size())));
    layout.valueSize = hallFontSize(78 * k, 1);
    return layout;
}

void paintPreviousNumbers(QPainter& painter,
                          const PreviousNumbersLayout& layout,
                          const HallTheme& theme,
                          HallTextImages* images)
{
    painter.setPen(theme.secondaryText);
    drawFittedText(painter, layout.title, layout.titleRect, Qt::AlignLeft | Qt::AlignTop, images);
    const QFont font = hallFont(layout.valueSize, HallWeight::heavy);
    const QFontMetricsF metrics(font);
    for (std::size_t i = 0; i < layout.tiles.size(); ++i) {
        fillRounded(painter, layout.tiles[i], 18 * layout.scale, theme.cardBackground);
        if (i < layout.values.size()) {
            // The opacities run 1, 0.88, 0.76, 0.64 from the most recent number to the oldest.
            const double fade = 1 - 0.12 * static_cast<double>(i);
            const QString value = QString::number(layout.values[i]);
            // Centred in the tile, the line's ascent and descent around the middle.
            const QPointF centre = layout.tiles[i].center();
            // The y given to drawText is the baseline, hence the ascent added back: with ascent 60
            // and descent 20 the baseline falls 20 below the tile's centre.
            const QPointF origin(centre.x() - metrics.horizontalAdvance(value) / 2,
                                 centre.y() - (metrics.ascent() + metrics.descent()) / 2 + metrics.ascent());
            if (images) {
                // The fade as the painter's opacity over the opaque tile, the same as the faded colour: a number
                // keeps its one image as it moves along the tiles, rather than a new one at every draw.
                painter.save();
                painter.setOpacity(fade);
                images->draw(painter, origin, font, value, theme.text);
                painter.restore();
            } else {
                painter.setFont(font);
                painter.setPen(opaqueOver(theme.text, fade, theme.cardBackground));
                painter.drawText(origin, value);
            }
        }
    }
}
