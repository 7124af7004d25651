#pragma once

#include "hall/FitText.h"
#include "model/Vocabularies.h"

#include <QRectF>

#include <optional>
#include <vector>

class GameNightController;
class QPainter;
class Target;
struct HallTheme;

// While a claim is checked: the numbers drawn for the draw goal under verification, the latest one marked.
struct VerificationNumbersState
{
    TargetKind kind = TargetKind::oneLine;
    std::vector<qint64> values; // in draw order
    std::optional<qint64> latest;

    bool operator==(const VerificationNumbersState&) const = default;

    static VerificationNumbersState
    of(const GameNightController& engine, const Target& target, std::optional<qint64> latest);
};

struct VerificationCell
{
    qint64 value = 0;
    QRectF rect;
    bool isLatest = false;
};

struct VerificationNumbersLayout
{
    FittedText header;
    QRectF headerRect;
    int columns = 0;
    double cellSize = 0;
    double gap = 0;
    std::vector<VerificationCell> cells;
};

// "Numéros sortis pour « 1 ligne » (12)".
QString verificationHeader(const VerificationNumbersState& state);
// The column count (3 to 12) that gives the largest cells in W × H, ties to the fewer columns; cells
// capped at 0.3 H and at least 10.
VerificationNumbersLayout layoutVerificationNumbers(const VerificationNumbersState& state, const QSizeF& size);
void paintVerificationNumbers(QPainter& painter, const VerificationNumbersLayout& layout, const HallTheme& theme);
