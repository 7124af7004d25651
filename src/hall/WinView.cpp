/*
 * Lays out and paints the win card, and offers a widget that shows it for the engine's current
 * announcement. Layout and painting are free functions, so the card can also be drawn without the
 * widget: the layout fits the four texts and places them, and painting uses the stored rectangles
 * as they are. The widget keeps no copy of the announcement and lays the card out afresh at each
 * paint.
 */
#include "hall/WinView.h"

#include "engine/GameNightController.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"

#include <QPainter>

#include <algorithm>

namespace
{
// The entries joined by " · ", or "Lot à préciser" without any.
QString winPrizesText(const WinAnnouncement& announcement)
{
    return announcement.prizes.isEmpty() ? QStringLiteral("Lot à préciser")
                                         : announcement.prizes.join(QStringLiteral(" · "));
}
} // namespace

WinViewLayout layoutWinView(const WinAnnouncement& announcement, const QSizeF& size)
{
    WinViewLayout layout;
    const QSizeF sane = saneSize(size);
    const double u = hallUnit(sane);
    layout.card = QRectF(QPointF(0, 0), sane);
    layout.cornerRadius = 40 * u;
    const QRectF inner = layout.card.adjusted(60 * u, 60 * u, -60 * u, -60 * u);
    const QSizeF box(atLeast(0, inner.width()), atLeast(0, inner.height()));
    const double spacing = 28 * u;

    layout.title = fitText(QStringLiteral("GAGNÉ !"), {hallFontSize(150, u), HallWeight::black, 1, 1}, box);
    layout.kind = fitText(label(announcement.target).toUpper(), {hallFontSize(70, u), HallWeight::heavy, 1, 1}, box);
    layout.winner = fitText(announcement.winner, {hallFontSize(90, u), HallWeight::black, 1, 0.4}, box);
    // The prizes are fitted last, in the height the other three lines and the three gaps leave.
    // With u = 1 and a height of 1080, the inside is 960; lines of 180, 84 and 108 make 372 + 84 =
    // 456, which leaves 504.
    const double fixed = layout.title.height() + layout.kind.height() + layout.winner.height() + 3 * spacing;
    layout.prizes = fitText(winPrizesText(announcement),
                            {hallFontSize(52, u), HallWeight::bold, 3, 0.5},
                            {box.width(), atLeast(0, box.height() - fixed)});

    // Centres the block as a whole: with prizes 60 tall it measures 516 and starts at 540 - 258 =
    // 282.
    double y = inner.center().y() - (fixed + layout.prizes.height()) / 2;
    // Pointers into the layout, so that the loop writes the rectangles in place; the order of the
    // pairs is the order from top to bottom.
    for (auto [text, rect] : {std::pair{&layout.title, &layout.titleRect},
                              std::pair{&layout.kind, &layout.kindRect},
                              std::pair{&layout.winner, &layout.winnerRect},
                              std::pair{&layout.prizes, &layout.prizesRect}}) {
        *rect = QRectF(inner.left(), y, box.width(), text->height());
        y += text->height() + spacing;
    }
    return layout;
}

void paintWinView(QPainter& painter, const WinViewLayout& layout, const HallTheme& theme)
{
    // The background goes first, as it covers the whole card.
    fillRounded(painter, layout.card, layout.cornerRadius, theme.winBackground);
    painter.setPen(theme.winText);
    for (auto [text, rect] : {std::pair{&layout.title, &layout.titleRect},
                              std::pair{&layout.kind, &layout.kindRect},
                              std::pair{&layout.winner, &layout.winnerRect},
                              std::pair{&layout.prizes, &layout.prizesRect}}) {
        drawFittedText(painter, *text, *rect, Qt::AlignHCenter | Qt::AlignTop);
    }
}

WinView::WinView(GameNightController& engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_theme(&HallTheme::dark())
{
    setObjectName(QStringLiteral("winView"));
    connect(&engine, &GameNightController::winAnnouncementChanged, this, qOverload<>(&QWidget::update));
}

void WinView::setTheme(const HallTheme& theme)
{
    // Kept as a pointer: the theme must outlive its use here.
    m_theme = &theme;
    update();
}

void WinView::render(QPainter& painter, const QSizeF& size) const
{
    // Read from the engine at paint time, so the card vanishes with the announcement.
    if (const std::optional<WinAnnouncement>& announcement = m_engine.winAnnouncement()) {
        paintWinView(painter, layoutWinView(*announcement, size), *m_theme);
    }
}

void WinView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set here and not in render(), which leaves the hints to the owner of the painter.
    painter.setRenderHint(QPainter::Antialiasing);
    render(painter, size());
}
