#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

// The soft shadow under a floating rounded card, blurred once for the card's size and drawn by whoever paints
// beneath the card. A graphics effect on the card itself would blur the whole card again at every repaint of
// anything inside it, a text cursor's blink included.
class CardShadow
{
public:
    CardShadow(int cornerRadius, int blurRadius, QPoint offset, int alpha);

    // Draws the shadow of a card lying at `card`, in the painter's coordinates.
    void paint(QPainter& painter, const QRect& card);
    // Where the shadow of a card at `card` draws, to repaint it when the card moves.
    QRect area(const QRect& card) const;

private:
    int m_cornerRadius;
    int m_blurRadius;
    QPoint m_offset;
    int m_alpha;
    QImage m_image;
    QSize m_imageFor;
};
