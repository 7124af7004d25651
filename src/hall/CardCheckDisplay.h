#pragma once

#include "engine/CardCheck.h"
#include "hall/FitText.h"

#include <QRectF>

#include <optional>
#include <vector>

class QPainter;
struct HallTheme;

// The claimed card's numbers against the drawn ones: every drawn number in ascending order, then the
// declared numbers that were not drawn; each declared one marked, and the verdict once the card is complete.
struct CardCheckCell
{
    qint64 value = 0;
    QRectF rect; // before a declared cell's enlargement
    bool declared = false;
    bool drawn = false;
    int dots = 0; // the draw goal it came out in, 1 to 3; 0 for none
};

struct CardCheckLayout
{
    FittedText title;
    FittedText count; // "3/5"
    QRectF headerRect;
    int columns = 0;
    double cellSize = 0;
    double gap = 0;
    std::vector<CardCheckCell> cells;
    // The verdict row, once as many numbers as the card holds are declared.
    std::optional<FittedText> verdict;
    QRectF verdictRect;
    bool verdictOk = false;

    static constexpr double declaredScale = 1.06;
};

// The numbers in the order the display shows them.
std::vector<qint64> cardCheckOrder(const CardCheck& check);
// "Contrôle du carton, 5/5, Quine valide": the display is one element for screen readers.
QString cardCheckAccessibleText(const CardCheck& check);

// The column count (5 to 15) that gives the largest cells in what the header and the verdict row leave,
// ties to the fewer columns; cells capped at 0.25 H and at least 10.
CardCheckLayout layoutCardCheck(const CardCheck& check, const QSizeF& size);
// The grid moving from an earlier layout (before the declared numbers last changed) to the current one:
// cells glide and change colour, new ones fade in. `progress` runs from 0 to 1; no earlier layout, no move.
struct CardCheckChange
{
    const CardCheckLayout* from = nullptr;
    double progress = 1;
};

// The verdict row alone, `presence` from 0 (gone: faded out, at 0.9 of its size) to 1; nothing without a verdict.
// It leaves as it came, drawn from the layout of the card check that had it.
void paintCardCheckVerdict(QPainter& painter, const CardCheckLayout& layout, const HallTheme& theme, double presence);
// `verdictArrival` runs from 0 to 1 while the verdict row comes in (fading in, growing from 0.9).
void paintCardCheck(QPainter& painter,
                    const CardCheckLayout& layout,
                    const HallTheme& theme,
                    double verdictArrival = 1,
                    const CardCheckChange& change = {});
