/*
 * Turns a goal's prizes and validated winners into a card of fitted texts and rectangles, then
 * paints it. The state is first gathered from the records, the layout is computed from state, unit
 * and size, and painting takes both. Fitting happens before painting, so the layout can be kept by
 * the small cache and reused between frames. Painting reads the prizes from the state by row
 * index, so it must receive the same state the layout was made from.
 */
#include "hall/LargeTargetPrizes.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/Claim.h"
#include "model/Target.h"

#include <QPainter>

#include <algorithm>

namespace
{
// Prizes beyond these are only counted: twelve prizes give four rows and a last line that says "+
// 8".
constexpr std::size_t shownRows = 4;

// The rows at their own height when they all fit; otherwise each gets an equal share, so that a long row
// never pushes the next ones onto each other.
std::vector<PrizeRowLayout> layoutRows(
    const std::vector<PrizeInfo>& prizes, std::size_t shown, const PrizeRowStyle& style, double width, double room)
{
    std::vector<PrizeRowLayout> rows;
    double natural = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        // The first pass offers the whole room to a single row, to learn the height it would take
        // without neighbours.
        rows.push_back(layoutPrizeRow(prizes[i], style, width, room));
        natural += rows.back().height;
    }
    // Heights that add up to exactly the room still fit. The test on zero rows also keeps the
    // division below from having a zero divisor.
    if (natural <= room || shown == 0) {
        return rows;
    }
    // Every row is laid out again here, the short ones too: 400 of room for four rows gives a
    // limit of 100 apiece.
    const double share = room / static_cast<double>(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        rows[i] = layoutPrizeRow(prizes[i], style, width, share);
    }
    return rows;
}
} // namespace

LargeTargetPrizesState
LargeTargetPrizesState::of(const Target* target, const DataLocation* location, const std::optional<QUuid>& nightId)
{
    LargeTargetPrizesState state;
    if (!target) {
        return state;
    }
    for (const Prize* prize : target->sortedPrizes()) {
        state.prizes.push_back(PrizeInfo::of(*prize, location, nightId));
    }
    for (const Claim* claim : target->validatedClaims()) {
        state.winners << claim->shortWinnerLabel();
    }
    return state;
}

QString prizesHeader(const std::vector<PrizeInfo>& prizes)
{
    // A single prize is named by its number; two or more share the plural, and an empty list falls
    // back to the singular without a number.
    if (prizes.size() == 1) {
        return prizeNameLine(prizes.front().number) + QStringLiteral(" À GAGNER");
    }
    return prizes.empty() ? QStringLiteral("LOT À GAGNER") : QStringLiteral("LOTS À GAGNER");
}

LargeTargetPrizesLayout layoutLargeTargetPrizes(const LargeTargetPrizesState& state, double u, const QSizeF& size)
{
    LargeTargetPrizesLayout layout;
    const QSizeF sane = saneSize(size);
    const double inset = 22 * u;
    const double spacing = 10 * u;
    // A card narrower than its two insets gives zero here instead of a negative width for the
    // texts.
    const double innerWidth = atLeast(0, sane.width() - 2 * inset);
    const double innerHeight = atLeast(0, sane.height() - 2 * inset);
    const std::size_t count = state.prizes.size();
    const bool many = count >= 3;

    // Fitted before the winners, because its final width decides how much of the line is left for
    // them.
    layout.header =
        fitText(prizesHeader(state.prizes), {hallFontSize(26, u), HallWeight::heavy, 1, 1}, {innerWidth, innerHeight});
    double lineHeight = layout.header.height();
    if (!state.winners.isEmpty()) {
        // With u = 1, an inner width of 600 and a header 200 wide, the winners get 600 - 200 - 14
        // = 386.
        const double room = atLeast(0, innerWidth - layout.header.width - 14 * u);
        layout.winners = fitText(QStringLiteral("Gagné par ") + state.winners.join(QStringLiteral(", ")),
                                 {hallFontSize(28, u), HallWeight::heavy, 1, 0.6},
                                 {room, innerHeight});
        lineHeight = std::max(lineHeight, layout.winners->height());
        layout.winnersRect = QRectF(inset + layout.header.width + 14 * u, inset, room, lineHeight);
    }
    // Set only now, since the winners may have made the line taller. Both rectangles then have the
    // same height, and their centred texts line up.
    layout.headerRect = QRectF(inset, inset, innerWidth, lineHeight);
    double y = inset + lineHeight;

    if (count == 0) {
        layout.unknown = fitText(QStringLiteral("Lot à préciser"),
                                 {hallFontSize(58, u), HallWeight::heavy, 1, 0.5},
                                 {innerWidth, atLeast(0, innerHeight - lineHeight - spacing)});
        y += spacing;
        layout.unknownRect = QRectF(inset, y, innerWidth, layout.unknown->height());
        y += layout.unknown->height();
    } else {
        // From three prizes on, rows start from a size of 40u instead of 58u.
        const PrizeRowStyle style{(many ? 40 : 58) * u, !many, count >= 2};
        const auto moreLine = [&](std::size_t hidden) -> std::optional<FittedText> {
            if (hidden == 0) {
                return std::nullopt;
            }
            return fitText(QStringLiteral("+ ") + QString::number(hidden) + QStringLiteral(" autres lots"),
                           {hallFontSize(28, u), HallWeight::bold, 1, 0.6},
                           {innerWidth, innerHeight});
        };
        const auto rowsRoom = [&](std::size_t shown, const std::optional<FittedText>& more) {
            const double moreRoom = more ? more->height() + spacing : 0;
            return atLeast(0, inset + innerHeight - y - static_cast<double>(shown) * spacing - moreRoom);
        };
        // The first four prizes, the others counted in the last line. Short of room, the rows shrink together
        // so that each still shows its name and a line of its content.
        const std::size_t shown = std::min(count, shownRows);
        const std::optional<FittedText> more = moreLine(count - shown);
        const double room = rowsRoom(shown, more);
        const double needed = static_cast<double>(shown) * minimumPrizeRowHeight(style);
        PrizeRowStyle fitted = style;
        // The size shrinks in the ratio of room to need: 400 needed in 300 turns 40u into 30u. The
        // second test guards the division.
        if (needed > room && needed > 0) {
            fitted.size = style.size * room / needed;
        }
        layout.rows = layoutRows(state.prizes, shown, fitted, innerWidth, room);
        // Origins are added in step with the rows, so one index serves both lists when painting.
        for (const PrizeRowLayout& row : layout.rows) {
            y += spacing;
            layout.rowOrigins.emplace_back(inset, y);
            y += row.height;
        }
        if (more) {
            y += spacing;
            layout.more = more;
            layout.moreRect = QRectF(inset, y, innerWidth, more->height());
            y += more->height();
        }
    }
    // The card ends one inset below its content but stops at the given height; whatever goes past
    // that is cut by the clip when painting.
    layout.card = QRectF(0, 0, sane.width(), std::min(sane.height(), y + inset));
    layout.cornerRadius = 18 * u;
    return layout;
}

const LargeTargetPrizesLayout&
LargeTargetPrizesLayouts::of(const LargeTargetPrizesState& state, double u, const QSizeF& size)
{
    // The unset state forces the first computation. The reference returned is to the member, so a
    // later call with other inputs changes what it shows.
    if (!m_state || *m_state != state || m_u != u || m_size != size) {
        m_layout = layoutLargeTargetPrizes(state, u, size);
        m_state = state;
        m_u = u;
        m_size = size;
    }
    return m_layout;
}

void paintLargeTargetPrizes(QPainter& painter,
                            const LargeTargetPrizesState& state,
                            const LargeTargetPrizesLayout& layout,
                            const HallTheme& theme,
                            HallTextImages* images)
{
    fillRounded(painter, layout.card, layout.cornerRadius, theme.cardBackground);
    painter.save();
    // Content taller than the capped card is cut here; the surrounding save and restore keep the
    // clip and pens away from the caller.
    painter.setClipRect(layout.card);
    painter.setPen(theme.secondaryText);
    drawFittedText(painter, layout.header, layout.headerRect, Qt::AlignLeft | Qt::AlignVCenter, images);
    if (layout.winners) {
        painter.setPen(theme.text);
        drawFittedText(painter, *layout.winners, layout.winnersRect, Qt::AlignLeft | Qt::AlignVCenter, images);
    }
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        painter.save();
        // Row layouts start at their own top-left corner, so the painter is moved to the row's
        // origin first.
        painter.translate(layout.rowOrigins[i]);
        // A row squeezed below its smallest text keeps to its own band.
        painter.setClipRect(QRectF(0, 0, layout.card.width(), layout.rows[i].height), Qt::IntersectClip);
        paintPrizeRow(painter, state.prizes[i], layout.rows[i], theme, images);
        painter.restore();
    }
    // Set again because the winners' line may have left the main text colour on the painter.
    painter.setPen(theme.secondaryText);
    if (layout.more) {
        drawFittedText(painter, *layout.more, layout.moreRect, Qt::AlignLeft | Qt::AlignTop, images);
    }
    if (layout.unknown) {
        drawFittedText(painter, *layout.unknown, layout.unknownRect, Qt::AlignLeft | Qt::AlignTop, images);
    }
    painter.restore();
}
