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
} // namespace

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
    m_tick->setSingleShot(true);
    connect(m_tick, &QTimer::timeout, this, [this] {
        update();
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
    m_theme = &theme;
    update();
}

void WaitingView::setTimeSource(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    update();
}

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
        return;
    }
    m_ticksSeconds = counting;
    const QTime time = now.time();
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
    render(painter, HallContentArea::of(*this));
}

void WaitingView::render(QPainter& painter, const QSizeF& size) const
{
    const QSizeF box = saneSize(size);
    const double u = hallUnit(box);
    const double spacing = 30 * u;
    const QDateTime now = m_now();
    struct Line
    {
        FittedText text;
        QColor colour;
        double topInset = 0;
    };
    std::vector<Line> lines;
    if (m_content.showsClock) {
        lines.push_back(
            {fitText(frenchTime(now), {hallFontSize(220, u), HallWeight::black, 1, 0.5}, box), m_theme->numberText});
    }
    lines.push_back({fitText(m_content.title, {hallFontSize(120, u), HallWeight::black, 0, 0.4}, box), m_theme->text});
    lines.push_back({fitText(m_content.subtitle, {hallFontSize(54, u), HallWeight::semibold, 0, 0.5}, box),
                     m_theme->secondaryText});
    if (m_content.startsAt && *m_content.startsAt > now) {
        QColor colour = m_theme->secondaryText;
        colour.setAlphaF(0.8f);
        lines.push_back(
            {fitText(startLine(*m_content.startsAt, now), {hallFontSize(34, u), HallWeight::medium, 1, 0.5}, box),
             colour,
             20 * u});
    }

    double height = spacing * double(lines.size() - 1);
    for (const Line& line : lines) {
        height += line.topInset + line.text.height();
    }
    double y = (box.height() - height) / 2;
    for (const Line& line : lines) {
        y += line.topInset;
        painter.setPen(line.colour);
        drawFittedText(
            painter, line.text, QRectF(0, y, box.width(), line.text.height()), Qt::AlignHCenter | Qt::AlignTop);
        y += line.text.height() + spacing;
    }
    if (m_content.showsCredit) {
        const double creditHeight = AppCreditLine::size(u).height();
        AppCreditLine::paint(painter, QRectF(0, box.height() - creditHeight, box.width(), creditHeight), u, *m_theme);
    }
}
