/*
 * Lays out the waiting screen as a centred stack of lines and keeps its clock and countdown
 * current with a single-shot timer. Content, theme, time and area go through one layout function,
 * used for painting, for rendering elsewhere and for finding what a tick changed. Each widget
 * paint stores its lines; a tick lays them out again, compares, and repaints the bands that
 * differ. The timer is armed anew after each tick and reconsidered when the content or the
 * visibility changes.
 */
#include "hall/WaitingView.h"

#include "hall/AppCreditLine.h"
#include "hall/FitText.h"
#include "hall/HallContentArea.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "model/FrenchDates.h"

#include <QPainter>
#include <QTimer>

#include <cmath>
#include <vector>

namespace
{
// Past the turn of the minute, so that the clock painted reads the new one.
constexpr int minuteMarginMs = 20;

// A line's band as it is repainted: the glyphs of the black weight reach a little past the line's height.
QRect band(const QRectF& line)
{
    return line.toAlignedRect().adjusted(0, -2, 0, 2);
}
} // namespace

// The largest unit present is written bare and the smaller ones are padded to two digits: 93784 s
// is 86400 + 2 × 3600 + 3 × 60 + 4, so it reads "1 j 02 h 03 min 04 s".
QString WaitingView::countdownText(qint64 seconds)
{
    const qint64 s = std::max<qint64>(0, seconds);
    const qint64 days = s / 86400;
    const qint64 hours = (s % 86400) / 3600;
    const qint64 minutes = (s % 3600) / 60;
    const qint64 secs = s % 60;
    const auto two = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (s >= 86400) {
        // The number fills %1 first; the call with several strings then takes the remaining
        // markers in order.
        return QStringLiteral("%1 j %2 h %3 min %4 s").arg(days).arg(two(hours), two(minutes), two(secs));
    }
    if (s >= 3600) {
        return QStringLiteral("%1 h %2 min %3 s").arg(hours).arg(two(minutes), two(secs));
    }
    if (s >= 60) {
        return QStringLiteral("%1 min %2 s").arg(minutes).arg(two(secs));
    }
    return QStringLiteral("%1 s").arg(secs);
}

QString WaitingView::startLine(const QDateTime& start, const QDateTime& now)
{
    // Rounded up: 10.2 s ahead reads "dans 11 s", and the line never says 0 s before the start.
    const qint64 seconds = qint64(std::ceil(double(now.msecsTo(start)) / 1000.0));
    // Both days are compared in local time, whatever zone the start is stored in. At 23:50 a start
    // at 00:10 is already another day and gets its date.
    const QDate day = start.toLocalTime().date();
    const QString dayPart = day == now.toLocalTime().date()
                                ? QString()
                                : QStringLiteral(" le ") + frenchLocale().toString(day, QStringLiteral("dddd d MMMM"));
    return QStringLiteral("Début") + dayPart + QStringLiteral(" à ") + frenchTime(start) + QStringLiteral(" · dans ") +
           countdownText(seconds);
}

WaitingView::WaitingView(QWidget* parent)
    : QWidget(parent)
    , m_theme(&HallTheme::dark())
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_tick(new QTimer(this))
{
    setObjectName(QStringLiteral("waitingView"));
    // Single shot because the delay varies: a second for the countdown, the rest of the minute for
    // the clock. The handler has to call followTicks() or the ticking ends.
    m_tick->setSingleShot(true);
    connect(m_tick, &QTimer::timeout, this, [this] {
        repaintChangedLines();
        followTicks();
    });
}

void WaitingView::setContent(const Content& content)
{
    m_content = content;
    followTicks();
    update();
}

void WaitingView::setTheme(const HallTheme& theme)
{
    // Given again at every change of the engine: only another theme repaints.
    if (m_theme == &theme) {
        return;
    }
    m_theme = &theme;
    update();
}

void WaitingView::setTimeSource(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    update();
}

void WaitingView::repaintChangedLines()
{
    // Same area and same layout as paintEvent(), so a difference comes from the time alone.
    const std::vector<Line> next = lines(saneSize(HallContentArea::of(*this)), m_now());
    // A line came or went, as when the start is reached and the countdown disappears: the centred
    // stack shifts, so everything is repainted.
    if (next.size() != m_painted.size()) {
        update();
        return;
    }
    for (std::size_t i = 0; i < next.size(); ++i) {
        const Line& before = m_painted[i];
        const Line& after = next[i];
        // Colours are not compared: a new theme or content already asks for a full repaint.
        if (after.text.lines != before.text.lines || after.text.size != before.text.size || after.rect != before.rect) {
            // The old band is included to erase glyphs that the new text no longer covers.
            update(QRegion(band(before.rect)) | band(after.rect));
        }
    }
}

// Stops, keeps or arms the timer according to what is on show; calling it again at any time is
// harmless to a tick already under way.
void WaitingView::followTicks()
{
    const QDateTime now = m_now();
    const bool counting = m_content.startsAt && *m_content.startsAt > now;
    if (!isVisible() || (!m_content.showsClock && !counting)) {
        m_tick->stop();
        return;
    }
    // The start line counts the seconds; the clock alone changes with the minute, and an idle hall screen
    // wakes no more often than it must.
    if (m_tick->isActive() && m_ticksSeconds == counting) {
        // Starting again would restart the delay, and frequent calls to setContent() could then
        // keep putting the tick off.
        return;
    }
    m_ticksSeconds = counting;
    const QTime time = now.time();
    // At 20:14:42.300 the clock waits 60000 - 42300 + 20 = 17720 ms. While counting down, the tick
    // of a second serves the clock too.
    m_tick->start(counting ? 1000 : 60000 - (time.second() * 1000 + time.msec()) + minuteMarginMs);
}

void WaitingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followTicks();
}

void WaitingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followTicks();
}

// The condition matches the one in lines(): at the exact start time the line is already gone.
std::optional<QString> WaitingView::shownStartLine(const QDateTime& now) const
{
    if (!m_content.startsAt || *m_content.startsAt <= now) {
        return std::nullopt;
    }
    return startLine(*m_content.startsAt, now);
}

void WaitingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSizeF box = saneSize(HallContentArea::of(*this));
    // Kept for the next tick to compare with. render() leaves it alone, so drawing at another size
    // does not disturb the widget's own repaints.
    m_painted = lines(box, m_now());
    paintLines(painter, m_painted, box);
}

void WaitingView::render(QPainter& painter, const QSizeF& size) const
{
    const QSizeF box = saneSize(size);
    paintLines(painter, lines(box, m_now()), box);
}

// Works in two passes, because the first line's position depends on the height of the whole stack:
// fit every text, then place them.
std::vector<WaitingView::Line> WaitingView::lines(const QSizeF& box, const QDateTime& now) const
{
    const double u = hallUnit(box);
    const double spacing = 30 * u;
    struct Fitted
    {
        FittedText text;
        QColor colour;
        double topInset = 0;
    };
    std::vector<Fitted> fitted;
    if (m_content.showsClock) {
        fitted.push_back(
            {fitText(frenchTime(now), {hallFontSize(220, u), HallWeight::black, 1, 0.5}, box), m_theme->numberText});
    }
    fitted.push_back({fitText(m_content.title, {hallFontSize(120, u), HallWeight::black, 0, 0.4}, box), m_theme->text});
    fitted.push_back({fitText(m_content.subtitle, {hallFontSize(54, u), HallWeight::semibold, 0, 0.5}, box),
                      m_theme->secondaryText});
    if (m_content.startsAt && *m_content.startsAt > now) {
        QColor colour = m_theme->secondaryText;
        colour.setAlphaF(0.8f);
        fitted.push_back(
            {fitText(startLine(*m_content.startsAt, now), {hallFontSize(34, u), HallWeight::medium, 1, 0.5}, box),
             colour,
             20 * u});
    }

    // The title and subtitle are added even when empty, so there are at least two lines and the
    // count of gaps is never negative.
    double height = spacing * double(fitted.size() - 1);
    for (const Fitted& line : fitted) {
        height += line.topInset + line.text.height();
    }
    // With u = 1, three lines of 200, 100 and 50 make 350 + 2 × 30 = 410; in a height of 1080 the
    // first starts at 335 and the second at 565. A stack taller than the box spills equally above
    // and below.
    double y = (box.height() - height) / 2;
    std::vector<Line> laid;
    for (Fitted& line : fitted) {
        y += line.topInset;
        const QRectF rect(0, y, box.width(), line.text.height());
        laid.push_back({std::move(line.text), line.colour, rect});
        y += rect.height() + spacing;
    }
    return laid;
}

void WaitingView::paintLines(QPainter& painter, const std::vector<Line>& lines, const QSizeF& box) const
{
    for (const Line& line : lines) {
        painter.setPen(line.colour);
        drawFittedText(painter, line.text, line.rect, Qt::AlignHCenter | Qt::AlignTop);
    }
    // The credit sits at the bottom edge, outside the centred stack, so it neither moves the lines
    // nor takes part in the tick's comparison.
    if (m_content.showsCredit) {
        const double u = hallUnit(box);
        const double creditHeight = AppCreditLine::size(u).height();
        AppCreditLine::paint(painter, QRectF(0, box.height() - creditHeight, box.width(), creditHeight), u, *m_theme);
    }
}
