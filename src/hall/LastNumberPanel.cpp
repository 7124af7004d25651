/*
 * Lays out and paints the card of the last drawn number, or a waiting text when there is none. The
 * title is fitted at the top and the countdown at the bottom, both optional, and the number takes
 * the band between them. The current time is passed in and the countdown's text is fixed in the
 * layout, so a new second shows only after a new layout. The entrance of a number is applied while
 * painting and needs no new layout.
 */
#include "hall/LastNumberPanel.h"

#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double arrivalStartScale = 0.55;

// The card's lines and texts lie on its own fill.
QColor onCard(const HallTheme& theme, double opacity)
{
    return opaqueOver(theme.numberText, opacity, theme.numberBackground);
}
} // namespace

QString lastNumberTitle(bool frozen)
{
    return frozen ? QStringLiteral("DERNIER NUMÉRO · TIRAGE EN PAUSE") : QStringLiteral("DERNIER NUMÉRO");
}

qint64 countdownSeconds(const QDateTime& nextDrawAt, const QDateTime& now)
{
    const qint64 ms = now.msecsTo(nextDrawAt);
    // Adding 999 before the integer division rounds up: 2001 ms gives 3, 2000 ms gives 2 and 1 ms
    // gives 1, so 0 appears only once the draw is due.
    return ms <= 0 ? 0 : (ms + 999) / 1000;
}

QString countdownText(const QDateTime& nextDrawAt, const QDateTime& now)
{
    return QStringLiteral("Prochain numéro dans ") + QString::number(countdownSeconds(nextDrawAt, now)) +
           QStringLiteral(" s");
}

LastNumberPanelLayout layoutLastNumberPanel(const LastNumberPanelState& state, const QSizeF& size, const QDateTime& now)
{
    LastNumberPanelLayout layout;
    const QSizeF sane = saneSize(size);
    const double w = sane.width();
    const double h = sane.height();
    // The smaller ratio wins, so the lengths fit both ways: a 1340 by 640 card has ratios 2 and 1
    // and uses 1.
    const double s = std::min(w / 670, h / 640);
    layout.rect = QRectF(QPointF(0, 0), sane);
    layout.scale = s;
    // Inside the 6s border, with room before it: a title that fills the width would touch it.
    const double innerWidth = atLeast(0, w - 2 * (6 + 24) * s);

    // Top and bottom close in on the number only for the texts present; without title and
    // countdown it has the full height.
    double top = 0;
    if (state.titled) {
        layout.title = fitText(
            lastNumberTitle(state.frozen), {hallFontSize(30 * s, 1), HallWeight::heavy, 1, 0.5}, {innerWidth, h});
        layout.titleRect = QRectF(0, 26 * s, w, layout.title->height());
        top = layout.titleRect.bottom();
    }
    double bottom = h;
    if (state.nextDrawAt) {
        layout.countdown = fitText(countdownText(*state.nextDrawAt, now),
                                   {hallFontSize(34 * s, 1), HallWeight::heavy, 1, 0.5},
                                   {innerWidth, h});
        // Placed from the bottom edge up, so its fitted height must be known first.
        layout.countdownRect = QRectF(0, h - 24 * s - layout.countdown->height(), w, layout.countdown->height());
        bottom = layout.countdownRect.top();
    }
    // Zero when the title and countdown leave nothing between them.
    const QSizeF middle(innerWidth, atLeast(0, bottom - top));
    layout.waiting = !state.draw;
    if (state.draw) {
        // The size starts from the card itself, not from s: at 670 by 640 it is min(415.4, 576) =
        // 415.4, before fitting to the band.
        layout.number = fitText(QString::number(state.draw->value),
                                {hallFontSize(std::min(0.62 * w, 0.9 * h), 1), HallWeight::black, 1, 0.5},
                                middle);
    } else {
        layout.number = fitText(QStringLiteral("En attente\ndu prochain numéro"),
                                {hallFontSize(64 * s, 1), HallWeight::heavy, 2, 0.5},
                                middle);
    }
    // Spans the full card width, so its centre, around which the entrance grows, lies on the
    // card's vertical axis.
    layout.numberRect = QRectF(0, top, w, middle.height());
    return layout;
}

void paintLastNumberPanel(QPainter& painter,
                          const LastNumberPanelLayout& layout,
                          const HallTheme& theme,
                          double arrival,
                          HallTextImages* images)
{
    const double s = layout.scale;
    fillRounded(painter, layout.rect, 36 * s, theme.numberBackground);
    strokeRoundedInside(painter, layout.rect, 36 * s, onCard(theme, 0.6), 6 * s);
    if (layout.title) {
        painter.setPen(onCard(theme, 0.85));
        drawFittedText(painter, *layout.title, layout.titleRect, Qt::AlignHCenter | Qt::AlignTop, images);
    }
    // The waiting text ignores the arrival and shows at full size at once.
    if (layout.waiting) {
        painter.setPen(onCard(theme, 0.55));
        drawFittedText(painter, layout.number, layout.numberRect, Qt::AlignCenter, images);
    } else {
        painter.save();
        // Multiplied into the opacity already set, so a fade by the caller still applies. The
        // clamp is needed because the arrival may pass 1.
        painter.setOpacity(painter.opacity() * std::clamp(arrival, 0.0, 1.0));
        const QPointF centre = layout.numberRect.center();
        // Unclamped: the spring of the entrance may overshoot a little before it settles.
        const double scale = arrivalStartScale + (1 - arrivalStartScale) * arrival;
        // Moving to the centre, scaling and moving back keeps the centre fixed. An arrival of 0.5
        // gives a scale of 0.55 + 0.45 * 0.5 = 0.775.
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        painter.setPen(theme.numberText);
        drawFittedText(painter, layout.number, layout.numberRect, Qt::AlignCenter, images);
        // Ends the fade and the scaling before the countdown, which must stay still.
        painter.restore();
    }
    if (layout.countdown) {
        painter.setPen(onCard(theme, 0.85));
        drawFittedText(painter, *layout.countdown, layout.countdownRect, Qt::AlignHCenter | Qt::AlignTop, images);
    }
}
