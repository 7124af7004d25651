/*
 * Fits the chip's text first and sizes the rectangle from the measured width, so painting has only
 * to fill that rectangle and centre the text in it.
 */
#include "hall/Banner.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"

#include <QPainter>

BannerLayout layoutBanner(const QString& text, double size, double height)
{
    BannerLayout layout;
    const double fontSize = hallFontSize(size, 1);
    const double h = atLeast(0, height);
    // A width of 1e6 leaves the height as the practical limit: the text breaks at its own line
    // breaks and shrinks rather than wraps.
    layout.text = fitText(text, {fontSize, HallWeight::black, 2, 0.4}, {1e6, h});
    layout.rect = QRectF(0, 0, layout.text.width + 1.2 * size, h);
    layout.cornerRadius = 0.4 * size;
    return layout;
}

void paintBanner(QPainter& painter,
                 const BannerLayout& layout,
                 const QColor& background,
                 const QColor& color,
                 HallTextImages* images)
{
    fillRounded(painter, layout.rect, layout.cornerRadius, background);
    painter.setPen(color);
    drawFittedText(painter, layout.text, layout.rect, Qt::AlignCenter, images);
}

QString bannerLabel(const QString& hallLabel)
{
    QString label = hallLabel;
    return label.replace(QStringLiteral(" · "), QStringLiteral("\n"));
}
