#pragma once

#include "hall/FitText.h"

#include <QColor>
#include <QRectF>

class HallTextImages;
class QPainter;

// The label chip of the game view's header: the text verbatim on at most two centred lines, in a rounded
// rectangle as wide as its text.
struct BannerLayout
{
    QRectF rect;
    double cornerRadius = 0;
    FittedText text;
};

// At the top-left, `height` high; the width follows the text (0.6 × size of room on each side).
BannerLayout layoutBanner(const QString& text, double size, double height);
void paintBanner(QPainter& painter,
                 const BannerLayout& layout,
                 const QColor& background,
                 const QColor& color,
                 HallTextImages* images = nullptr);

// The game's hall label with each " · " turned into a line break, so that part and game stand on two lines.
QString bannerLabel(const QString& hallLabel);
