/*
 * Lays out and paints a row of equal cards, one for each goal of a game, holding the goal's kind
 * and below it either its prizes or a line saying that they are still to be specified. The layout
 * step reads the game and the engine and copies what it needs into the result, so painting uses
 * only that result and the theme. Rectangles are relative to the box's corner, and the origin is
 * applied at paint time.
 */
#include "hall/PrizeColumns.h"

#include "engine/GameNightController.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QPainter>

PrizeColumnsLayout
PrizeColumns::layout(const GameNightController& engine, const Game& game, double u, const QSizeF& box)
{
    PrizeColumnsLayout layout;
    layout.cornerRadius = 22 * u;
    const std::vector<Target*> targets = game.sortedTargets();
    // Leaving here also protects the width computation below, which divides by the number of goals
    // and subtracts 1 from an unsigned count.
    if (targets.empty()) {
        return layout;
    }
    const double gap = 24 * u;
    const double inset = 26 * u;
    const double spacing = 16 * u;
    // With u = 1, a box 1248 wide and three goals, the two gaps take 48 and each card gets 400, of
    // which 348 remain between the insets.
    const double width = atLeast(0, (box.width() - gap * double(targets.size() - 1)) / double(targets.size()));
    const double innerWidth = atLeast(0, width - 2 * inset);
    const double innerBottom = box.height() - inset;
    const std::optional<QUuid> nightId = engine.night() ? std::optional(engine.night()->id()) : std::nullopt;

    for (std::size_t i = 0; i < targets.size(); ++i) {
        PrizeColumnsLayout::Column column;
        const double left = double(i) * (width + gap);
        column.card = QRectF(left, 0, width, atLeast(0, box.height()));
        column.kind = fitText(label(targets[i]->kind()).toUpper(),
                              {hallFontSize(48, u), HallWeight::black, 1, 0.5},
                              {innerWidth, atLeast(0, innerBottom - inset)});
        column.kindRect = QRectF(left + inset, inset, innerWidth, column.kind.height());
        // From here on y is the bottom of what the card already holds; each later item starts one
        // spacing below it.
        double y = inset + column.kind.height();
        const std::vector<Prize*> prizes = targets[i]->sortedPrizes();
        if (prizes.empty()) {
            column.unknown = fitText(QStringLiteral("Lot à préciser"),
                                     {hallFontSize(36, u), HallWeight::bold, 1, 0.5},
                                     {innerWidth, atLeast(0, innerBottom - y - spacing)});
            column.unknownRect = QRectF(left + inset, y + spacing, innerWidth, column.unknown->height());
        }
        const PrizeRowStyle style{36 * u, true, true};
        for (std::size_t p = 0; p < std::min(prizes.size(), maximumRows); ++p) {
            // What is left above the bottom inset once the spacing is taken. Prizes that find no
            // room are left out, even when fewer than maximumRows have been placed.
            const double room = innerBottom - y - spacing;
            if (room <= 0) {
                break;
            }
            // The three vectors grow together, so that one index finds a prize, its row layout and
            // its place when painting.
            column.prizes.push_back(PrizeInfo::of(*prizes[p], &engine.dataLocation(), nightId));
            column.rows.push_back(layoutPrizeRow(column.prizes.back(), style, innerWidth, room));
            column.rowOrigins.emplace_back(left + inset, y + spacing);
            y += spacing + column.rows.back().height;
        }
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

void PrizeColumns::paint(QPainter& painter,
                         const PrizeColumnsLayout& layout,
                         const QPointF& origin,
                         const HallTheme& theme)
{
    painter.save();
    painter.translate(origin);
    for (const PrizeColumnsLayout::Column& column : layout.columns) {
        fillRounded(painter, column.card, layout.cornerRadius, theme.cardBackground);
        painter.setPen(theme.text);
        drawFittedText(painter, column.kind, column.kindRect, Qt::AlignLeft | Qt::AlignTop);
        if (column.unknown) {
            painter.setPen(theme.secondaryText);
            drawFittedText(painter, *column.unknown, column.unknownRect, Qt::AlignLeft | Qt::AlignTop);
        }
        for (std::size_t i = 0; i < column.rows.size(); ++i) {
            // Rows are laid out from their own top-left corner, so each is painted under its own
            // translation. Restoring undoes it, and the pen the row set, before the next row;
            // otherwise the offsets would add up.
            painter.save();
            painter.translate(column.rowOrigins[i]);
            paintPrizeRow(painter, column.prizes[i], column.rows[i], theme);
            painter.restore();
        }
    }
    painter.restore();
}
