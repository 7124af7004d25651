/*
 * Paints the screen shown during an intermission: the loto's title, the cup and banner, what comes
 * next with its prizes, and the partners' logos at the bottom. The engine's signals refresh the
 * cached logos and thanks title through readPartners(), and a one-second timer runs while the view
 * is shown; both lead to tick(), which works out the logo page from the clock and asks for a
 * repaint. A page change can start a cross-fade, whose progress the footer reads while painting.
 * All lengths scale with one unit taken from the size given to render().
 */
#include "hall/IntermissionView.h"

#include "engine/GameNightController.h"
#include "hall/AppCreditLine.h"
#include "hall/FitText.h"
#include "hall/HallContentArea.h"
#include "hall/HallPaint.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/PrizeColumns.h"
#include "hall/Symbols.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogoImageCache.h"
#include "model/LogoPages.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace
{
constexpr int fadeMs = 600;

// The logo keeps its proportions within the tile's inner room, and the tile shrinks around it. At
// u = 1 the room is 216 × 96, so a 400 × 100 logo becomes 216 × 54 in a tile of 240 × 78.
QSizeF tileSize(const QImage& image, double u)
{
    const double margin = 12 * u;
    const QSizeF room(240 * u - 2 * margin, 120 * u - 2 * margin);
    const QSizeF fitted = QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio);
    return fitted + QSizeF(2 * margin, 2 * margin);
}
} // namespace

IntermissionView::IntermissionView(GameNightController& engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_theme(&HallTheme::dark())
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_tick(new QTimer(this))
    , m_fade(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("intermissionView"));
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &IntermissionView::tick);
    m_fade->setDuration(fadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Once the fade has run out, forgetting the old page makes paintFooter() draw the current one
    // alone at full opacity.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_fadingPage.reset();
        update();
    });
    connect(&engine, &GameNightController::revisionChanged, this, &IntermissionView::readPartners);
    connect(&engine, &GameNightController::nightChanged, this, &IntermissionView::readPartners);
    // Comes last because it ends in tick(), which uses the clock, the timer's view state and the
    // fade set up above.
    readPartners();
}

void IntermissionView::setTheme(const HallTheme& theme)
{
    // Given again at every change of the engine: only another theme repaints.
    if (m_theme == &theme) {
        return;
    }
    m_theme = &theme;
    update();
}

void IntermissionView::setAnimated(bool animated)
{
    // Read at the next page change; a fade already under way runs on.
    m_animated = animated;
}

void IntermissionView::setTimeSource(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    // The page depends on the clock, so it is worked out again at once rather than at the next
    // second.
    tick();
}

void IntermissionView::readPartners()
{
    m_logos = m_engine.sponsorLogoURLs();
    const GameNight* night = m_engine.night();
    // Without a night the title is empty, and the footer then leaves out its line. The page is
    // renewed below because it depends on the number of logos.
    m_thanksTitle = night ? GameNightController::thanksTitle(m_engine.sponsorsForDisplay(*night)) : QString();
    tick();
}

void IntermissionView::tick()
{
    // Derived from the start time, not counted up, so late or missed ticks cannot shift the page.
    const int page = logoPage(int(m_logos.size()), m_engine.intermissionStart(), m_now());
    if (page != m_page) {
        if (m_animated && isVisible()) {
            m_fadingPage = m_page;
            // start() does nothing on a running animation, so it is stopped first. Stopping midway
            // does not emit finished(), which would clear the page just set.
            m_fade->stop();
            m_fade->start();
        }
        m_page = page;
    }
    update();
}

void IntermissionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page may have moved on while the timer was stopped, so it is brought up to date before
    // the first second passes.
    tick();
    m_tick->start();
}

void IntermissionView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_tick->stop();
}

// Chooses the sentence and, when a game is still to be played, the game whose prizes render()
// shows below it. The pointer is borrowed from the engine and null for a game being resumed or
// after the last one. Without a current game there is no block at all.
std::optional<IntermissionView::NextBlock> IntermissionView::nextBlock(const GameNightController& engine)
{
    const Game* current = engine.currentGame();
    if (!current) {
        return std::nullopt;
    }
    switch (current->status()) {
    case GameStatus::upcoming:
        return NextBlock{QStringLiteral("Prochaine : ") + current->labelInSentence(), current};
    case GameStatus::inProgress:
        return NextBlock{QStringLiteral("Reprise de la ") + current->labelInSentence() +
                             QStringLiteral(" après l’entracte"),
                         nullptr};
    case GameStatus::finished:
    case GameStatus::notPlayed:
        break;
    }
    if (const Game* next = engine.nextGame()) {
        return NextBlock{QStringLiteral("Prochaine : ") + next->labelInSentence(), next};
    }
    return NextBlock{QStringLiteral("C’était la dernière partie du loto"), nullptr};
}

int IntermissionView::logoPage(int count, const std::optional<QDateTime>& start, const QDateTime& now)
{
    // Without a start time the elapsed time counts as 0 seconds.
    const double elapsed = start ? double(start->msecsTo(now)) / 1000.0 : 0.0;
    return LogoPages::logoPageIndex(count, elapsed);
}

QStringList IntermissionView::logoGroup(const QStringList& logos, int page)
{
    // mid() cuts the last page short and gives an empty list past the end, so a page number kept
    // from a longer list draws no logos.
    return logos.mid(qsizetype(page) * LogoPages::logosPerPage, LogoPages::logosPerPage);
}

void IntermissionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, HallContentArea::of(*this));
}

void IntermissionView::render(QPainter& painter, const QSizeF& size) const
{
    const QSizeF box = saneSize(size);
    const double u = hallUnit(box);
    const double spacing = 28 * u;
    double y = 0;

    const QString lotoTitle = m_engine.night() ? m_engine.night()->title() : QString();
    const FittedText title = fitText(lotoTitle, {hallFontSize(46, u), HallWeight::bold, 1, 0.5}, box);
    painter.setPen(m_theme->secondaryText);
    drawFittedText(painter, title, QRectF(0, y, box.width(), title.height()), Qt::AlignHCenter | Qt::AlignTop);
    y += title.height() + spacing;

    // The banner: the cup, then "ENTRACTE", shrinking together down to 0.6 when the width is short.
    const double symbolSide = 130 * u;
    const double bannerGap = 36 * u;
    const FittedText banner = fitText(QStringLiteral("ENTRACTE"),
                                      {hallFontSize(170, u), HallWeight::black, 1, 0.6},
                                      {atLeast(0, box.width() - symbolSide - bannerGap), box.height()});
    // The cup and the gap shrink by the ratio the text did: at u = 1 a text reduced from 170 to
    // 136 gives 0.8, so a cup of 104 and a gap of 28.8. Dividing by hallFontSize() keeps the ratio
    // right when the font floor applies.
    const double scale = banner.size / hallFontSize(170, u);
    const double bannerWidth = symbolSide * scale + bannerGap * scale + banner.width;
    const double bannerHeight = std::max(symbolSide * scale, banner.height());
    const double bannerLeft = (box.width() - bannerWidth) / 2;
    drawSymbol(painter,
               QStringLiteral("cup.and.saucer.fill"),
               QRectF(bannerLeft, y, symbolSide * scale, bannerHeight),
               symbolSide * scale,
               m_theme->text);
    painter.setPen(m_theme->text);
    const double textLeft = bannerLeft + (symbolSide + bannerGap) * scale;
    drawFittedText(painter, banner, QRectF(textLeft, y, banner.width, bannerHeight), Qt::AlignLeft | Qt::AlignVCenter);
    y += bannerHeight + spacing;

    const double footer = footerHeight(u);
    // The footer is held to the bottom and measured before the prizes, which get only the height
    // left above it.
    const double footerTop = box.height() - footer;
    if (const std::optional<NextBlock> next = nextBlock(m_engine)) {
        const FittedText sentence =
            fitText(next->sentence, {hallFontSize(56, u), HallWeight::heavy, 2, 0.6}, {box.width(), box.height()});
        painter.setPen(m_theme->text);
        drawFittedText(
            painter, sentence, QRectF(0, y, box.width(), sentence.height()), Qt::AlignHCenter | Qt::AlignTop);
        y += sentence.height() + spacing;
        if (next->game) {
            const double columnsU = 0.85 * u;
            // When the texts above already reach the footer, the height left is 0, never negative.
            const PrizeColumnsLayout columns = PrizeColumns::layout(
                m_engine, *next->game, columnsU, {box.width(), atLeast(0, footerTop - spacing - y)});
            PrizeColumns::paint(painter, columns, {0, y}, *m_theme);
        }
    }
    paintFooter(painter, QRectF(0, footerTop, box.width(), footer), u);
}

// Must add up the same parts as paintFooter() draws, or the credit line leaves the bottom edge.
// The title is measured at full size on an unlimited width, so the height reserved does not follow
// any shrinking done there.
double IntermissionView::footerHeight(double u) const
{
    double height = AppCreditLine::size(u).height();
    if (!m_logos.isEmpty()) {
        height += 22 * u + 120 * u;
        if (!m_thanksTitle.isEmpty()) {
            height +=
                fitText(m_thanksTitle, {hallFontSize(34, u), HallWeight::bold, 1, 1}, {1e6, 1e6}).height() + 14 * u;
        }
    }
    return height;
}

void IntermissionView::paintFooter(QPainter& painter, const QRectF& box, double u) const
{
    double y = box.top();
    if (!m_logos.isEmpty()) {
        if (!m_thanksTitle.isEmpty()) {
            const FittedText thanks =
                fitText(m_thanksTitle, {hallFontSize(34, u), HallWeight::bold, 1, 0.6}, {box.width(), box.height()});
            painter.setPen(m_theme->secondaryText);
            drawFittedText(
                painter, thanks, QRectF(box.left(), y, box.width(), thanks.height()), Qt::AlignHCenter | Qt::AlignTop);
            y += thanks.height() + 14 * u;
        }
        const QRectF row(box.left(), y, box.width(), 120 * u);
        // The two pages' opacities add up to 1: at 0.25 the old page is drawn at 0.75 and the new
        // one at 0.25. The save and restore around them keep the opacity from reaching the credit
        // line.
        const double progress = m_fadingPage ? m_fade->currentValue().toDouble() : 1.0;
        painter.save();
        if (m_fadingPage) {
            painter.setOpacity(1 - progress);
            paintLogoRow(painter, logoGroup(m_logos, *m_fadingPage), row, u);
        }
        painter.setOpacity(progress);
        paintLogoRow(painter, logoGroup(m_logos, m_page), row, u);
        painter.restore();
        y += 120 * u + 22 * u;
    }
    AppCreditLine::paint(painter, QRectF(box.left(), y, box.width(), AppCreditLine::size(u).height()), u, *m_theme);
}

void IntermissionView::paintLogoRow(QPainter& painter, const QStringList& logos, const QRectF& box, double u) const
{
    // A logo that cannot be read gives no tile, and the others close up; the group is not refilled.
    std::vector<QImage> images;
    for (const QString& path : logos) {
        if (std::optional<QImage> image = LogoImageCache::image(path); image && !image->isNull()) {
            images.push_back(*image);
        }
    }
    const double gap = 20 * u;
    // The empty case is set apart because size() - 1 is unsigned and would wrap round to a huge
    // number.
    double width = images.empty() ? 0 : gap * double(images.size() - 1);
    for (const QImage& image : images) {
        width += tileSize(image, u).width();
    }
    // Centres the row: at u = 1 three tiles of 240 with two gaps of 20 take 760, so in a width of
    // 1600 they start at 420.
    double x = box.left() + (box.width() - width) / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QImage& image : images) {
        const QSizeF tile = tileSize(image, u);
        const QRectF tileRect(x, box.center().y() - tile.height() / 2, tile.width(), tile.height());
        fillRounded(painter, tileRect, 14 * u, Qt::white);
        // The inset must equal the margin in tileSize(), or the image would be stretched out of
        // proportion.
        painter.drawImage(tileRect.adjusted(12 * u, 12 * u, -12 * u, -12 * u), image);
        x += tile.width() + gap;
    }
}
