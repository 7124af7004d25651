#pragma once

#include "hall/FitText.h"
#include "hall/PrizeRow.h"

#include <QRectF>

#include <vector>

class Game;
class GameNightController;
class QPainter;
struct HallTheme;

// One card per draw goal of a game, side by side, each with the goal's kind and its first four prizes.
struct PrizeColumnsLayout
{
    struct Column
    {
        QRectF card;
        FittedText kind;
        QRectF kindRect;
        std::optional<FittedText> unknown; // "Lot à préciser" for a goal without prize
        QRectF unknownRect;
        std::vector<PrizeInfo> prizes;
        std::vector<PrizeRowLayout> rows;
        std::vector<QPointF> rowOrigins;
    };
    std::vector<Column> columns;
    double cornerRadius = 0;
};

class PrizeColumns
{
public:
    static constexpr std::size_t maximumRows = 4;

    // The columns fill `box`, which starts at the origin; `u` is the caller's scale unit.
    static PrizeColumnsLayout layout(const GameNightController& engine, const Game& game, double u, const QSizeF& box);
    static void
    paint(QPainter& painter, const PrizeColumnsLayout& layout, const QPointF& origin, const HallTheme& theme);
};
