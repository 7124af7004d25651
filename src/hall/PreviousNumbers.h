#pragma once

#include "hall/FitText.h"

#include <QRectF>

#include <vector>

class HallTextImages;
class QPainter;
struct HallTheme;

// The strip of the numbers drawn before the last one: four tiles, the most recent first, fading.
struct PreviousNumbersLayout
{
    double scale = 0; // k = min(w / 670, h / 220)
    FittedText title;
    QRectF titleRect;
    std::vector<QRectF> tiles;  // always four
    std::vector<qint64> values; // at most four, the most recent first
    double valueSize = 0;
};

// The numbers before the last one shown, the most recent first, at most four.
std::vector<qint64> previousValues(const std::vector<qint64>& shownInOrder, bool lastShown);

PreviousNumbersLayout layoutPreviousNumbers(const std::vector<qint64>& values, const QSizeF& size);
void paintPreviousNumbers(QPainter& painter,
                          const PreviousNumbersLayout& layout,
                          const HallTheme& theme,
                          HallTextImages* images = nullptr);
