#pragma once

#include "views/frame/PendingOverlay.h"
#include "views/look/CardShadow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AdminThemed;
class QScrollArea;

// Lays the verification or win card over the whole admin window behind the theme's scrim, which takes
// every click and does nothing with it. The card is made anew only when the overlay's identity changes
// (another claim, or the win after the verification); the same claim redrawn keeps its card. A card taller
// than the window scrolls, with its scroll bar as the sign that more is below; a card that can fit itself to
// the window's height (`FittingCard`) is told the height it has first.
class ClaimOverlay final : public QWidget
{
    Q_OBJECT

public:
    using CardFactory = std::function<QWidget*(const PendingOverlay&)>;

    ClaimOverlay(AdminThemed& look, CardFactory makeCard, QWidget* host);
    Q_DISABLE_COPY_MOVE(ClaimOverlay)

    void setOverlay(const std::optional<PendingOverlay>& overlay);
    QString identity() const { return m_identity; }
    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeCard();

    AdminThemed& m_look;
    CardFactory m_makeCard;
    QString m_identity;
    QPointer<QWidget> m_frame;
    QPointer<QScrollArea> m_scroll;
    QPointer<QWidget> m_card;
    CardShadow m_shadow;
};
