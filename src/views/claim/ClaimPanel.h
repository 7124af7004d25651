#pragma once

#include "views/look/AdminTheme.h"

#include <QWidget>

#include <functional>

class AdminThemed;
class QRegion;

// The rounded outline of the overlay's card at this size, to keep what is laid over a card (its box's
// dimmed layer) inside the card's corners.
QRegion roundedRegion(const QRect& rect);

// A rounded block of the claim cards (the draw rule line, the winners panel, a winner card, a circle
// badge): a fill and an optional line along the inside of its edge, both taken from the theme when it
// paints, so that a new theme recolours it at once. It adds no padding; its layout pads its content.
class ClaimPanel final : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QColor fill = Qt::transparent;
        QColor border = Qt::transparent;
        double borderWidth = 0;
        double radius = 12; // a radius of half the height or more draws a capsule or a circle
    };
    using Style = std::function<Look(const AdminTheme&)>;

    ClaimPanel(AdminThemed& look, Style style, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ClaimPanel)

    void setStyle(Style style);
    Look currentLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    Style m_style;
};
