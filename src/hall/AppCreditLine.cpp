/*
 * Measures and paints a credit made of a square logo followed by a text, with its fixed lengths
 * multiplied by the scale unit u. A caller can ask for the natural size to reserve room; painting
 * measures again by itself to centre the line and refits the text to the width left. Nothing is
 * kept between calls.
 */
#include "hall/AppCreditLine.h"

#include "hall/FitText.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/AppCredit.h"

#include <QFontMetricsF>
#include <QPainter>

namespace
{
TextStyle creditStyle(double u)
{
    return {hallFontSize(20, u), HallWeight::semibold, 1, 1};
}
} // namespace

QString AppCreditLine::text()
{
    return appCreditText();
}

QSizeF AppCreditLine::size(double u)
{
    const double textWidth =
        QFontMetricsF(hallFont(creditStyle(u).size, HallWeight::semibold)).horizontalAdvance(text());
    // The extra 1 leaves slack for rounding around the measured width, and the huge height sets no
    // practical limit.
    const FittedText fitted = fitText(text(), creditStyle(u), {textWidth + 1, 1e6});
    return {44 * u + 10 * u + fitted.width, std::max(44 * u, fitted.height())};
}

void AppCreditLine::paint(QPainter& painter, const QRectF& box, double u, const HallTheme& theme)
{
    const QSizeF natural = size(u);
    // A line wider than the box is capped to it and starts at its left edge; one 400 wide in a box
    // of 600 starts 100 in.
    const double width = std::min(natural.width(), box.width());
    const double left = box.left() + (box.width() - width) / 2;
    const double logoSide = 44 * u;
    paintLogo(painter, QRectF(left, box.top() + (natural.height() - logoSide) / 2, logoSide, logoSide));
    const double textLeft = left + logoSide + 10 * u;
    // A box narrower than the logo and the gap would otherwise give the text a negative width.
    const QRectF textBox(textLeft, box.top(), atLeast(0, box.left() + box.width() - textLeft), natural.height());
    const FittedText fitted = fitText(text(), {creditStyle(u).size, HallWeight::semibold, 1, 0.6}, textBox.size());
    painter.setPen(theme.secondaryText);
    drawFittedText(painter, fitted, textBox, Qt::AlignLeft | Qt::AlignVCenter);
}

void AppCreditLine::paintLogo(QPainter& painter, const QRectF& square)
{
    // A rectangle that is not square gets the largest centred square: 100 by 60 gives a logo of
    // 60.
    const double side = std::min(square.width(), square.height());
    const QRectF logo(square.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, logo, 0.22 * side, QColor(44, 106, 63));
    const QRectF ball = scaledAroundCentre(logo, 0.72);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(242, 194, 48));
    painter.drawEllipse(ball);
    painter.setBrush(Qt::white);
    painter.drawEllipse(scaledAroundCentre(ball, 0.62));
    painter.setPen(QColor(23, 32, 26));
    // The lower bound keeps the font size positive when the square is tiny or empty.
    painter.setFont(hallFont(std::max(1.0, 0.3 * side), HallWeight::black));
    painter.drawText(ball, Qt::AlignCenter, QStringLiteral("L"));
    painter.restore();
}
