/*
 * Turns a view state and a size into rectangles for the hall screen, then paints each piece inside
 * its own. A piece that is not shown leaves its optional rectangle empty, and the painting tests
 * for that. One paint lays out what the cards hold, collects the areas those cards will fill,
 * fills the background around them and only then draws the pieces, each in coordinates that start
 * at its own corner. An area left out of the background must therefore be filled by a piece later
 * in the same paint.
 */
#include "hall/GameViewLayout.h"

#include "hall/Banner.h"
#include "hall/CardCheckDisplay.h"
#include "hall/GameViewState.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/PreviousNumbers.h"
#include "hall/PublicGrid.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double leftShare = 0.42;
constexpr double cardShare = 0.74;
constexpr double stripShare = 0.26;
// A share of the right column's height, whereas the header and the other goals have heights in u;
// the main panel takes what these leave.
constexpr double gridShare = 0.42;

// The last number above the strip of the previous ones (with recent), or the card alone.
void layoutNumbers(GameViewLayout& layout, bool recent, const QRectF& area)
{
    const double u = layout.u;
    if (!recent) {
        layout.lastNumber = area;
        return;
    }
    // Each part gives up 12u, half the gap of 24u, and the two shares add up to 1, so card, gap
    // and strip fill the area exactly. At a height of 900 with u = 1 that is 654 + 24 + 222.
    // Changing one share alone would leave a hole or push the strip out of the area.
    const double cardHeight = atLeast(0, cardShare * area.height() - 12 * u);
    const double stripHeight = atLeast(0, stripShare * area.height() - 12 * u);
    layout.lastNumber = QRectF(area.left(), area.top(), area.width(), cardHeight);
    layout.previous = QRectF(area.left(), area.top() + cardHeight + layout.gap, area.width(), stripHeight);
}

void layoutHeader(GameViewLayout& layout, const GameViewState& state, const QRectF& row)
{
    const double u = layout.u;
    layout.header = row;
    layout.chipSize = 44 * u;
    double bannerLeft = row.left();
    // With no loto open the label shows whatever the display setting says, since that setting
    // belongs to the loto.
    if (state.label || !state.nightOpen) {
        const BannerLayout chip = layoutBanner(bannerLabel(state.hallLabel), layout.chipSize, row.height());
        // A long label is cut to the row's width. The banner then starts beyond the row's right
        // edge and its width is held at 0 rather than going negative.
        layout.chip = QRectF(row.topLeft(), QSizeF(std::min(chip.rect.width(), row.width()), row.height()));
        bannerLeft = layout.chip->right() + 0.7 * layout.gap;
    }
    layout.banner = QRectF(bannerLeft, row.top(), atLeast(0, row.right() - bannerLeft), row.height());
}

void layoutRightColumn(GameViewLayout& layout, const GameViewState& state, const QRectF& column)
{
    const double u = layout.u;
    const double spacing = 0.7 * layout.gap;
    const double headerHeight = 96 * u;
    const double otherHeight = state.grid ? 92 * u : 130 * u;
    const double gridHeight = gridShare * column.height();
    const bool main = state.mainPanel != GameViewState::MainPanel::none;

    // Sums the heights known in advance and counts their pieces; the header is always one of them.
    double fixed = headerHeight;
    int items = 1;
    if (state.showsOtherTargets) {
        fixed += otherHeight;
        ++items;
    }
    if (state.grid) {
        fixed += gridHeight;
        ++items;
    }
    // The main panel is one piece more than `items`, so there are exactly `items` gaps around the
    // fixed pieces and it. In a column 900 high with u = 1 and a grid but no other goals, fixed is
    // 96 + 378 = 474 and the panel gets 900 - 474 - 2 × 16.8 = 392.4. In a column too short for
    // the fixed pieces it shrinks to 0.
    const double mainHeight = main ? atLeast(0, column.height() - fixed - items * spacing) : 0;
    // Without a main panel there is one gap fewer than pieces: header and grid in that same column
    // take 474 + 16.8 = 490.8, so the content starts at 204.6.
    const double content = fixed + (items - 1) * spacing + (main ? mainHeight + spacing : 0);
    // Without a main panel the column's content is centred in its height.
    double y = column.top() + (main ? 0 : atLeast(0, (column.height() - content) / 2));

    layoutHeader(layout, state, QRectF(column.left(), y, column.width(), headerHeight));
    y += headerHeight + spacing;
    if (main) {
        layout.mainPanel = QRectF(column.left(), y, column.width(), mainHeight);
        layout.prizesUnit = state.grid ? u : 1.3 * u;
        y += mainHeight + spacing;
    }
    if (state.showsOtherTargets) {
        layout.otherTargets = QRectF(column.left(), y, column.width(), otherHeight);
        y += otherHeight + spacing;
    }
    if (state.grid) {
        layout.grid = QRectF(column.left(), y, column.width(), gridHeight);
    }
}

// Runs `paint` with the origin moved to the rectangle's corner, so the paint functions work from
// (0, 0) and need only a size. The painter's state is restored afterwards, so one piece's changes
// don't reach the next.
template <class Paint> void paintAt(QPainter& painter, const QRectF& rect, Paint paint)
{
    // A piece wholly outside what the painter repaints is left out, with room for what may stand over its
    // edge (the grid's enlarged latest cell).
    if (painter.hasClipping()) {
        // The clip's own rectangles, not their bounding one: a number drawn repaints the last number's card and
        // a few cells of the grid, and the pieces between them stay.
        const double room = 0.1 * std::min(rect.width(), rect.height()) + 2;
        if (!painter.clipRegion().intersects(rect.adjusted(-room, -room, room, room).toAlignedRect())) {
            return;
        }
    }
    painter.save();
    painter.translate(rect.topLeft());
    paint();
    painter.restore();
}

// The earlier layout of the card check lives only for this paint.
struct CardCheckMove
{
    std::optional<CardCheckLayout> from;
    double progress = 1;

    // The pointer refers to the layout held in this object, so the object must outlive the call
    // that receives the change. A temporary passed as an argument does, since it lives until the
    // end of the full expression.
    operator CardCheckChange() const { return {from ? &*from : nullptr, progress}; }
};

CardCheckMove cardCheckChange(const HallMotion& motion, const QSizeF& size)
{
    // With nothing to move from, or once the move is complete, the result has no earlier layout
    // and a progress of 1, and the old check is not laid out at all.
    if (!motion.cardCheckFrom || motion.cardCheckChange >= 1) {
        return {};
    }
    return {layoutCardCheck(*motion.cardCheckFrom, size), motion.cardCheckChange};
}

// Expects `layout.mainPanel` to be set, and `prizes` too when the state's panel is the prizes;
// `paintGameView` computes both under the same condition.
void paintMainPanel(QPainter& painter,
                    const GameViewState& state,
                    const GameViewLayout& layout,
                    const HallTheme& theme,
                    const HallMotion& motion,
                    const std::optional<LargeTargetPrizesLayout>& prizes,
                    HallTextImages* images)
{
    const QRectF rect = *layout.mainPanel;
    paintAt(painter, rect, [&] {
        switch (state.mainPanel) {
        case GameViewState::MainPanel::verification:
            paintVerificationNumbers(painter, layoutVerificationNumbers(*state.verification, rect.size()), theme);
            break;
        case GameViewState::MainPanel::cardCheck:
            paintCardCheck(painter,
                           layoutCardCheck(*state.cardCheck, rect.size()),
                           theme,
                           motion.verdictArrival,
                           cardCheckChange(motion, rect.size()));
            break;
        case GameViewState::MainPanel::prizes:
            paintLargeTargetPrizes(painter, *state.prizesPanel, *prizes, theme, images);
            break;
        case GameViewState::MainPanel::none:
            break;
        }
        // Drawn after the switch and apart from it, so a leaving verdict row still fades out over
        // whatever panel has taken the card check's place. It is laid out from the check it
        // belonged to, not from the current state.
        if (motion.verdictFrom && motion.verdictLeaving > 0) {
            paintCardCheckVerdict(
                painter, layoutCardCheck(*motion.verdictFrom, rect.size()), theme, motion.verdictLeaving);
        }
    });
}

// The insides of the cards that an opaque fill of their own will cover, in whole pixels of the view.
struct Covers
{
    QRegion region;

    void add(const QPointF& origin, const QRectF& rect, double radius, const QColor& fill)
    {
        // A translucent fill lets the background show through, so the background must stay under
        // it.
        if (fill.alpha() < 255) {
            return;
        }
        // Inside the corners' arcs and a pixel clear of the antialiased edge.
        const QRectF inside = rect.translated(origin).adjusted(radius + 1, radius + 1, -radius - 1, -radius - 1);
        // Rounds inwards, so a pixel only partly inside is not counted. A QRect built from two
        // points includes its bottom right one, hence the -1: a card from 0 to 100 with a radius
        // of 36 has its inside from 37 to 63, which gives the pixels 37 to 62. A card too small
        // for its radius gives an invalid rectangle and is skipped.
        const QRect whole(QPoint(static_cast<int>(std::ceil(inside.left())), static_cast<int>(std::ceil(inside.top()))),
                          QPoint(static_cast<int>(std::floor(inside.right())) - 1,
                                 static_cast<int>(std::floor(inside.bottom())) - 1));
        if (whole.isValid()) {
            region += whole;
        }
    }
};

// At 4K, filling the screen once more under the cards costs more than all that is drawn on it: the background
// leaves out what the cards cover, wherever the painter maps the view onto whole device pixels. It takes the
// pixels an area of fractional size only partly covers whole, so that what is drawn over their edge blends
// with the background, never with the frame before.
void paintBackground(QPainter& painter, const QRectF& area, const Covers& covers, const QColor& colour)
{
    const std::optional<PixelPlace> place = pixelPlace(painter, QPointF(0, 0));
    // The covers are whole pixels of the view. Under a transform that gives no pixel place, or one
    // with a fractional offset, their edges would fall inside device pixels, so the whole area is
    // filled instead.
    if (!place || !place->fraction.isNull() || covers.region.isEmpty()) {
        painter.fillRect(area, colour);
        return;
    }
    for (const QRect& band : QRegion(area.toAlignedRect()) - covers.region) {
        painter.fillRect(band, colour);
    }
}
} // namespace

GameViewLayout layoutGameView(const GameViewState& state, const QSizeF& size)
{
    GameViewLayout layout;
    const QSizeF sane = saneSize(size);
    const double w = sane.width();
    const double h = sane.height();
    layout.size = sane;
    layout.u = hallUnit(sane);
    layout.gap = 24 * layout.u;
    layout.twoColumns = state.twoColumns();
    if (layout.twoColumns) {
        // The gap comes off before the share is taken: at a width of 1600 with u = 1, the left
        // column is 0.42 × 1576 = 661.92 wide and the right one starts at 685.92.
        const double left = leftShare * atLeast(0, w - layout.gap);
        layoutNumbers(layout, state.recent, QRectF(0, 0, left, h));
        const double rightLeft = left + layout.gap;
        layoutRightColumn(layout, state, QRectF(rightLeft, 0, atLeast(0, w - rightLeft), h));
        return layout;
    }
    // A loto open with its label hidden needs no header, so the numbers take the whole area.
    // `titled` is passed on to the last number's panel when it is painted.
    if (state.nightOpen && !state.label) {
        layout.titled = false;
        layoutNumbers(layout, state.recent, QRectF(0, 0, w, h));
        return layout;
    }
    const double headerHeight = 96 * layout.u;
    layoutHeader(layout, state, QRectF(0, 0, w, headerHeight));
    const double below = headerHeight + layout.gap;
    layoutNumbers(layout, state.recent, QRectF(0, below, w, atLeast(0, h - below)));
    return layout;
}

void paintGameView(QPainter& painter,
                   const GameViewState& state,
                   const GameViewLayout& layout,
                   const HallTheme& theme,
                   const QDateTime& now,
                   const HallMotion& motion,
                   GameViewCache* cached)
{
    HallTextImages* images = cached ? &cached->texts : nullptr;
    const LastNumberPanelLayout card =
        layoutLastNumberPanel(state.lastNumberPanel(layout.titled), layout.lastNumber.size(), now);
    // Each optional layout below is filled only when its rectangle is, so later tests on the
    // layout also vouch for the rectangle.
    std::optional<PreviousNumbersLayout> previous;
    if (layout.previous) {
        previous = layoutPreviousNumbers(state.previous, layout.previous->size());
    }
    std::optional<BannerLayout> chip;
    if (layout.chip) {
        chip = layoutBanner(bannerLabel(state.hallLabel), layout.chipSize, layout.chip->height());
        // The layout is made from the label alone, so its width is brought back to the one the
        // header granted; the cover and the painting then use the same card.
        chip->rect.setWidth(layout.chip->width());
    }
    std::optional<LargeTargetPrizesLayout> prizes;
    if (layout.mainPanel && state.mainPanel == GameViewState::MainPanel::prizes) {
        const QSizeF size = layout.mainPanel->size();
        prizes = cached ? cached->prizes.of(*state.prizesPanel, layout.prizesUnit, size)
                        : layoutLargeTargetPrizes(*state.prizesPanel, layout.prizesUnit, size);
    }
    std::vector<TargetSummaryLayout> others;
    if (layout.otherTargets) {
        const QSizeF size = layout.otherTargets->size();
        others = cached ? cached->otherTargets.of(state.otherTargets, layout.u, size)
                        : layoutOtherTargets(state.otherTargets, layout.u, size);
    }

    // Only cards painted further down may be added, with the same rectangle, radius and colour as
    // they are painted with. A cover with no opaque card over it would keep pixels of the previous
    // frame. The verification and the card check add none, so the background is filled beneath
    // them.
    Covers covers;
    covers.add(layout.lastNumber.topLeft(), card.rect, 36 * card.scale, theme.numberBackground);
    if (previous) {
        for (const QRectF& tile : previous->tiles) {
            covers.add(layout.previous->topLeft(), tile, 18 * previous->scale, theme.cardBackground);
        }
    }
    if (chip) {
        covers.add(layout.chip->topLeft(), chip->rect, chip->cornerRadius, theme.cardBackground);
    }
    if (prizes) {
        covers.add(layout.mainPanel->topLeft(), prizes->card, prizes->cornerRadius, theme.cardBackground);
    }
    // The grid's image is opaque over its whole frame.
    if (layout.grid && cached) {
        covers.add(layout.grid->topLeft(), QRectF(QPointF(0, 0), layout.grid->size()), 0, theme.background);
    }
    for (const TargetSummaryLayout& other : others) {
        // A goal's card that is faded blends with what lies under it, so the background is kept
        // there.
        if (other.opacity >= 1) {
            covers.add(layout.otherTargets->topLeft(), other.card, other.cornerRadius, theme.cardBackground);
        }
    }
    paintBackground(painter, QRectF(QPointF(0, 0), layout.size), covers, theme.background);

    paintAt(
        painter, layout.lastNumber, [&] { paintLastNumberPanel(painter, card, theme, motion.numberArrival, images); });
    if (previous) {
        paintAt(painter, *layout.previous, [&] { paintPreviousNumbers(painter, *previous, theme, images); });
    }
    if (chip) {
        paintAt(painter, *layout.chip, [&] { paintBanner(painter, *chip, theme.cardBackground, theme.text, images); });
    }
    if (layout.header) {
        paintAt(painter, layout.banner, [&] {
            paintTargetBanner(painter, layoutTargetBanner(state.banner, layout.u, layout.banner.size()), theme, images);
        });
    }
    if (layout.mainPanel) {
        paintMainPanel(painter, state, layout, theme, motion, prizes, images);
    }
    if (layout.otherTargets) {
        paintAt(painter, *layout.otherTargets, [&] { paintOtherTargets(painter, others, theme, images); });
    }
    if (layout.grid) {
        paintAt(painter, *layout.grid, [&] {
            const std::optional<qint64> latest = state.last ? std::optional(state.last->value) : std::nullopt;
            const PublicGridLayout grid = layoutPublicGrid(state.drawn, latest, layout.grid->size());
            // Drawn directly, the grid was not counted among the covers above, so the two tests on
            // `cached` must stay in step.
            if (cached) {
                cached->grid.paint(painter, grid, theme);
            } else {
                paintPublicGrid(painter, grid, theme);
            }
        });
    }
}
