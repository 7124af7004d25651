/*
 * Renders a blurred rounded rectangle into an image and draws that image under a card. The image
 * is kept with the card size it was made for and rebuilt when that size changes, so moving a card
 * costs no new blur. area() and the image share the same margin of one blur radius on each side,
 * which lets paint() place the image by its corner alone.
 */
#include "views/look/CardShadow.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

namespace
{
QImage blurredShape(const QSize& size, int cornerRadius, int blurRadius, int alpha)
{
    const int margin = blurRadius;
    QImage shape(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    shape.fill(Qt::transparent);
    {
        // The block ends the painter before the image is read below.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, alpha));
        painter.drawRoundedRect(QRectF(QPointF(margin, margin), QSizeF(size)), cornerRadius, cornerRadius);
    }
    // Qt's own blur, the one its drop shadow uses, is reached through a scene.
    QGraphicsScene scene;
    QGraphicsPixmapItem* item = scene.addPixmap(QPixmap::fromImage(shape));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(blurRadius);
    // The item takes ownership of the effect, and the scene owns the item.
    item->setGraphicsEffect(blur);
    QImage image(shape.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Equal source and target rectangles draw the scene unscaled, so the shape keeps its margin in
    // the result.
    scene.render(&painter, QRectF(image.rect()), QRectF(image.rect()));
    return image;
}
} // namespace

CardShadow::CardShadow(int cornerRadius, int blurRadius, QPoint offset, int alpha)
    : m_cornerRadius(cornerRadius)
    , m_blurRadius(blurRadius)
    , m_offset(offset)
    , m_alpha(alpha)
{
}

QRect CardShadow::area(const QRect& card) const
{
    // A 100 × 50 card at (10, 10) with offset (0, 4) and blur 12 gives 124 × 74 at (-2, 2).
    return card.translated(m_offset).adjusted(-m_blurRadius, -m_blurRadius, m_blurRadius, m_blurRadius);
}

void CardShadow::paint(QPainter& painter, const QRect& card)
{
    if (card.isEmpty()) {
        return;
    }
    // The size is enough as a key, since radius, blur and alpha are fixed at construction. It
    // starts out invalid, so the first non-empty card builds the image.
    if (m_imageFor != card.size()) {
        m_image = blurredShape(card.size(), m_cornerRadius, m_blurRadius, m_alpha);
        m_imageFor = card.size();
    }
    painter.drawImage(area(card).topLeft(), m_image);
}
