/*
 * Paints a page from top to bottom: a title row, a message and, when the content names a game, its
 * prize columns. setContent() and setTheme() only store what they are given and ask for a repaint.
 * render() derives its sizes from the box it is given and reads the loto's title from the engine
 * at that moment, so a new title there shows only at the next repaint.
 */
#include "hall/UpcomingGameView.h"

#include "engine/GameNightController.h"
#include "hall/FitText.h"
#include "hall/HallContentArea.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/PrizeColumns.h"
#include "model/GameNight.h"

#include <QPainter>

UpcomingGameView::UpcomingGameView(GameNightController& engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_theme(&HallTheme::dark())
{
    setObjectName(QStringLiteral("upcomingGameView"));
}

void UpcomingGameView::setContent(const Content& content)
{
    m_content = content;
    update();
}

void UpcomingGameView::setTheme(const HallTheme& theme)
{
    // Given again at every change of the engine: only another theme repaints.
    if (m_theme == &theme) {
        return;
    }
    // Only the address is kept and compared, so the theme object has to stay alive as long as this
    // view uses it.
    m_theme = &theme;
    update();
}

void UpcomingGameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, HallContentArea::of(*this));
}

void UpcomingGameView::render(QPainter& painter, const QSizeF& size) const
{
    const QSizeF box = saneSize(size);
    const double u = hallUnit(box);
    const double spacing = 30 * u;
    const double gap = 12 * u;

    // The title row: the title on the left, the loto's title on the right, on one baseline.
    const QString lotoTitle = m_engine.night() ? m_engine.night()->title() : QString();
    const FittedText loto =
        fitText(lotoTitle, {hallFontSize(40, u), HallWeight::bold, 1, 0.6}, {box.width() * 0.4, box.height()});
    const double lotoWidth = lotoTitle.isEmpty() ? 0 : loto.width;
    // The title is offered what the loto's title leaves: in a box 1000 wide at u = 1, with a loto
    // title of 300, that is 1000 - 300 - 12 = 688.
    const FittedText title = fitText(m_content.title,
                                     {hallFontSize(110, u), HallWeight::black, 1, 0.5},
                                     {atLeast(0, box.width() - lotoWidth - gap), box.height()});
    painter.setPen(m_theme->text);
    drawFittedText(painter, title, QRectF(0, 0, box.width(), title.height()), Qt::AlignLeft | Qt::AlignTop);
    if (!lotoTitle.isEmpty()) {
        painter.setPen(m_theme->secondaryText);
        // Lowers the loto's title by the difference in ascent: with ascents of 100 and 40 it
        // starts at 60, and both baselines lie at 100.
        const double top = title.ascent - loto.ascent;
        drawFittedText(painter, loto, QRectF(0, top, box.width(), loto.height()), Qt::AlignRight | Qt::AlignTop);
    }
    double y = title.height() + spacing;

    const FittedText message =
        fitText(m_content.message, {hallFontSize(52, u), HallWeight::heavy, 2, 0.6}, {box.width(), box.height() - y});
    painter.setPen(m_theme->schema == PublicTheme::dark ? m_theme->numberText : m_theme->text);
    drawFittedText(painter, message, QRectF(0, y, box.width(), message.height()), Qt::AlignLeft | Qt::AlignTop);
    y += message.height() + spacing;

    if (m_content.game) {
        const PrizeColumnsLayout columns =
            PrizeColumns::layout(m_engine, *m_content.game, u, {box.width(), atLeast(0, box.height() - y)});
        PrizeColumns::paint(painter, columns, {0, y}, *m_theme);
    }
}
