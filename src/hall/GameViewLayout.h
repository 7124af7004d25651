#pragma once

#include "hall/HallTextImages.h"
#include "hall/LargeTargetPrizes.h"
#include "hall/OtherTargets.h"
#include "hall/PublicGrid.h"

#include <QDateTime>
#include <QRectF>

#include <optional>

class QPainter;
struct CardCheck;
struct GameViewState;
struct HallTheme;

// Where the game view puts its pieces in a content area of w × h, with u = min(w / 1600, h / 900) and a
// gap of 24u. Two columns (the numbers on the left, header, main panel, other goals and grid on the right)
// when the loto shows its prizes or grid, a claim is verified or the other goals are asked for; else one.
struct GameViewLayout
{
    QSizeF size;
    double u = 0;
    double gap = 0;
    bool twoColumns = false;
    QRectF lastNumber;
    bool titled = true;
    std::optional<QRectF> previous;
    std::optional<QRectF> header;
    std::optional<QRectF> chip; // the game label, inside the header
    QRectF banner;              // the draw goal's banner, the rest of the header
    double chipSize = 0;        // the label's font size, 44u
    std::optional<QRectF> mainPanel;
    double prizesUnit = 0; // u with the grid, 1.3u without
    std::optional<QRectF> otherTargets;
    std::optional<QRectF> grid;

    bool operator==(const GameViewLayout&) const = default;
};

GameViewLayout layoutGameView(const GameViewState& state, const QSizeF& size);

// Where the entrances stand, each from 0 to 1; 1 when still (and always, without animations).
struct HallMotion
{
    double numberArrival = 1;  // the last number fading in and growing
    double verdictArrival = 1; // the card check's verdict row fading in and growing
    // The card check as it stood before its declared numbers last changed, and its move to the new one.
    const CardCheck* cardCheckFrom = nullptr;
    double cardCheckChange = 1;
    // The card check whose verdict row is leaving, shrinking and fading out with `verdictLeaving` from 1 to 0.
    const CardCheck* verdictFrom = nullptr;
    double verdictLeaving = 0;
};

// What the view keeps from one paint to the next so that repaints (entrances, countdown) cost little: the
// large texts and the grid as images, the prizes' and the other goals' layouts. The view looks the same without.
struct GameViewCache
{
    HallTextImages texts;
    PublicGridImage grid;
    LargeTargetPrizesLayouts prizes;
    OtherTargetsLayouts otherTargets;
};

// Paints the view, its background included, over the layout's whole size.
void paintGameView(QPainter& painter,
                   const GameViewState& state,
                   const GameViewLayout& layout,
                   const HallTheme& theme,
                   const QDateTime& now,
                   const HallMotion& motion,
                   GameViewCache* images = nullptr);
