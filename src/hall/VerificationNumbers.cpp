/*
 * Shows the numbers drawn for a goal as a header with a grid of square cells under it. The state
 * is a snapshot taken from the engine; the layout turns that snapshot and an area into a fitted
 * header and placed cells; painting then needs just the layout and a theme. A layout therefore has
 * to be computed again when the state or the size changes.
 */
#include "hall/VerificationNumbers.h"

#include "engine/GameNightController.h"
#include "hall/HallFont.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/Draw.h"
#include "model/Quoted.h"
#include "model/Target.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

VerificationNumbersState
VerificationNumbersState::of(const GameNightController& engine, const Target& target, std::optional<qint64> latest)
{
    VerificationNumbersState state;
    state.kind = target.kind();
    for (const Draw* draw : engine.countingDraws(&target)) {
        state.values.push_back(draw->value());
    }
    state.latest = latest;
    return state;
}

QString verificationHeader(const VerificationNumbersState& state)
{
    return QStringLiteral("Numéros sortis pour ") + quoted(label(state.kind).toLower()) + QStringLiteral(" (") +
           QString::number(state.values.size()) + QLatin1Char(')');
}

VerificationNumbersLayout layoutVerificationNumbers(const VerificationNumbersState& state, const QSizeF& size)
{
    VerificationNumbersLayout layout;
    const QSizeF sane = saneSize(size);
    const double w = sane.width();
    const double h = sane.height();
    const double hdr = 0.14 * h;
    const double g = 0.012 * w;
    const auto n = static_cast<double>(state.values.size());
    double best = -1;
    // Worked case: 12 numbers in 1000 × 500 leave 430 under the header with gaps of 12. Four
    // columns give 131.3, six give 156.7 and seven 132.6, so six win, and the cap of 0.3 H then
    // brings the cell down to 150.
    for (int c = 3; c <= 12; ++c) {
        // At least one row, so that an empty list does not divide by zero.
        const double rows = std::max(1.0, std::ceil(n / c));
        const double cell = std::min((h - hdr - rows * g) / rows, (w - (c - 1) * g) / c);
        if (cell > best) {
            best = cell;
            layout.columns = c;
        }
    }
    // The floor is applied last and wins over both the cap and the fit: in a tiny area the cells
    // may run past the edges.
    layout.cellSize = std::max(10.0, std::min(best, 0.3 * h));
    layout.gap = g;
    layout.header =
        fitText(verificationHeader(state), {hallFontSize(0.55 * hdr, 1), HallWeight::heavy, 1, 0.5}, {w, hdr});
    layout.headerRect = QRectF(0, 0, w, hdr);
    const double s = layout.cellSize;
    for (std::size_t i = 0; i < state.values.size(); ++i) {
        // Filled row by row: with six columns, index 7 lands in column 1 of row 1.
        const auto column = static_cast<double>(i % static_cast<std::size_t>(layout.columns));
        const auto row = static_cast<double>(i / static_cast<std::size_t>(layout.columns));
        // Without a latest number the comparison is false for every cell, so none is marked.
        layout.cells.push_back({state.values[i],
                                QRectF(column * (s + g), hdr + g + row * (s + g), s, s),
                                state.latest == state.values[i]});
    }
    return layout;
}

void paintVerificationNumbers(QPainter& painter, const VerificationNumbersLayout& layout, const HallTheme& theme)
{
    painter.setPen(theme.text);
    drawFittedText(painter, layout.header, layout.headerRect, Qt::AlignLeft | Qt::AlignVCenter);
    const double s = layout.cellSize;
    painter.setFont(hallFont(hallFontSize(0.5 * s, 1), HallWeight::black));
    for (const VerificationCell& cell : layout.cells) {
        fillRounded(painter, cell.rect, 0.18 * s, cell.isLatest ? theme.latestBackground : theme.drawnBackground);
        if (cell.isLatest) {
            strokeRoundedInside(painter, cell.rect, 0.18 * s, theme.latestBorder, 0.05 * s);
        }
        painter.setPen(cell.isLatest ? theme.latestText : theme.drawnText);
        painter.drawText(cell.rect, Qt::AlignCenter | Qt::TextDontClip, QString::number(cell.value));
    }
}
