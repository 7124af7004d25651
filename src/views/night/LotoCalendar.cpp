/*
 * Paints a month calendar by hand and turns clicks on it into dates. It has no child widgets: the
 * constants below fix the layout, dayRect(), shortcutRect() and monthButtonRect() derive areas
 * from them, and painting and clicks share those areas, so what is drawn and what reacts stay
 * together. The month on show is the calendar's own state, while the chosen date is read through
 * the binding at each painting. Instants are converted to m_zone before their day is taken, since
 * one instant can fall on different days in different zones.
 */
#include "views/night/LotoCalendar.h"

#include "hall/Symbols.h"
#include "model/Clock.h"
#include "model/FrenchDates.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/night/LotoDates.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <array>

namespace
{
constexpr int inset = 20;
constexpr int cell = 46;
constexpr int calendarWidth = 7 * cell + 2 * inset; // 362
constexpr int rowGap = 4;
constexpr int headerTop = inset;
constexpr int headerHeight = 38;
constexpr int weekdayTop = headerTop + headerHeight + 16;
constexpr int weekdayHeight = 16;
constexpr int gridTop = weekdayTop + weekdayHeight + 16;
// Room for six rows, the most a month can need: 6 * 46 + 5 * 4 = 296. Shorter months leave the
// bottom empty, so the shortcuts stay in place from month to month.
constexpr int gridHeight = 296;
constexpr int separatorTop = gridTop + gridHeight + 16;
constexpr int shortcutTop = separatorTop + 1 + 16;
constexpr int shortcutHeight = 48;
// With the grid at 106, the separator at 418 and the shortcuts at 435, this comes to 435 + 48 + 20
// = 503.
constexpr int calendarHeight = shortcutTop + shortcutHeight + inset;

QString capitalisedWords(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (!word.isEmpty()) {
            // The rest of the word is lowered as well; digits pass unchanged, so "décembre 2026"
            // gives "Décembre 2026".
            word = word.left(1).toUpper() + word.mid(1).toLower();
        }
    }
    return words.join(QLatin1Char(' '));
}

QString shortcutTitle(LotoCalendar::Shortcut shortcut)
{
    switch (shortcut) {
    case LotoCalendar::Shortcut::today:
        return QStringLiteral("Aujourd’hui");
    case LotoCalendar::Shortcut::saturday:
        return QStringLiteral("Samedi");
    case LotoCalendar::Shortcut::sunday:
        return QStringLiteral("Dimanche");
    }
    return {};
}

// Painting and clicks both walk this list, so a shortcut missing from it would be neither drawn
// nor clickable.
constexpr std::array allShortcuts{
    LotoCalendar::Shortcut::today, LotoCalendar::Shortcut::saturday, LotoCalendar::Shortcut::sunday};
} // namespace

QString calendarMonthTitle(QDate month)
{
    return capitalisedWords(frenchLocale().toString(month, QStringLiteral("MMMM yyyy")));
}

QStringList calendarWeekdayNames()
{
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        // The dot that ends a French abbreviation is dropped: "lun." gives "Lun".
        names << capitalisedWords(frenchLocale().dayName(day, QLocale::ShortFormat).remove(QLatin1Char('.')));
    }
    return names;
}

LotoCalendar::LotoCalendar(AdminThemed& look,
                           Clock& clock,
                           const QTimeZone& zone,
                           DateBinding date,
                           std::function<void()> chosen,
                           QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_clock(clock)
    , m_zone(zone)
    , m_date(std::move(date))
    , m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("lotoCalendar"));
    setFixedSize(calendarWidth, calendarHeight);
    const QDate shown = m_date.get().toTimeZone(m_zone).date();
    // Always the 1st of a month: days() takes its weekday as the start of the grid.
    m_month = QDate(shown.year(), shown.month(), 1);
    connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
}

std::vector<std::optional<QDate>> LotoCalendar::days() const
{
    // Qt numbers Monday 1, so this is the count of empty cells before the 1st. December 2026
    // begins on a Tuesday: 2 - 1 = 1 empty cell, then 31 days, 32 cells in all.
    const int leading = m_month.dayOfWeek() - Qt::Monday;
    std::vector<std::optional<QDate>> cells(static_cast<size_t>(leading));
    for (int day = 0; day < m_month.daysInMonth(); ++day) {
        cells.emplace_back(m_month.addDays(day));
    }
    return cells;
}

int LotoCalendar::rowCount() const
{
    // Adding 6 rounds up to whole weeks: 32 cells give 38 / 7 = 5 rows, and the longest case, 6
    // empty cells and 31 days, gives 43 / 7 = 6.
    return static_cast<int>((days().size() + 6) / 7);
}

void LotoCalendar::shiftMonth(int months)
{
    // Starting from the 1st, addMonths() never has to shorten the day, as it would from 31 January
    // to February.
    m_month = m_month.addMonths(months);
    update();
}

void LotoCalendar::pick(QDate day)
{
    m_date.set(withDay(m_date.get(), day, m_zone));
    m_month = QDate(day.year(), day.month(), 1);
    update();
    // Has to come last: the callback may close the calendar and have it deleted, as the one from
    // LotoDateFields does.
    m_chosen();
}

QDate LotoCalendar::today()
{
    // At 23:30 UTC it is already the next day in a zone two hours ahead, hence the conversion
    // before the date is taken.
    return m_clock.now().toTimeZone(m_zone).date();
}

QDate LotoCalendar::shortcutDay(Shortcut shortcut)
{
    switch (shortcut) {
    case Shortcut::today:
        return today();
    case Shortcut::saturday:
        // Today counts: on a Saturday this is today, on a Sunday it is six days later.
        return nextWeekday(today(), Qt::Saturday);
    case Shortcut::sunday:
        return nextWeekday(today(), Qt::Sunday);
    }
    return today();
}

// A day outside the month on show gets an empty rectangle, which contains no point. For 8 December
// 2026 the index is 8, so row 1 and column 1: x = 20 + 46 = 66 and y = 106 + 50 = 156.
QRect LotoCalendar::dayRect(QDate day) const
{
    const auto cells = days();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == day) {
            const int row = static_cast<int>(i / 7);
            const int column = static_cast<int>(i % 7);
            return {inset + column * cell, gridTop + row * (cell + rowGap), cell, cell};
        }
    }
    return {};
}

QRect LotoCalendar::shortcutRect(Shortcut shortcut) const
{
    // Three buttons with gaps of 8: (362 - 40 - 16) / 3 = 102 each, at x = 20, 130 and 240. The
    // enum values serve as positions, so reordering them moves the buttons.
    const int buttonWidth = (calendarWidth - 2 * inset - 2 * 8) / 3;
    const int index = static_cast<int>(shortcut);
    return {inset + index * (buttonWidth + 8), shortcutTop, buttonWidth, shortcutHeight};
}

QRect LotoCalendar::monthButtonRect(int direction) const
{
    // The next button starts at 362 - 20 - 38 = 304, flush with the right margin, and the previous
    // one at 258.
    const int right = calendarWidth - inset - headerHeight;
    return {direction < 0 ? right - 8 - headerHeight : right, headerTop, headerHeight, headerHeight};
}

QSize LotoCalendar::sizeHint() const
{
    return {calendarWidth, calendarHeight};
}

void LotoCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background has to go first, as it would cover whatever was drawn before it.
    painter.fillRect(rect(), m_look.theme().surface);
    paintHeader(painter);
    paintGrid(painter);
    painter.fillRect(QRect(0, separatorTop, calendarWidth, 1), m_look.theme().border);
    paintShortcuts(painter);
}

void LotoCalendar::paintHeader(QPainter& painter)
{
    const AdminTheme& theme = m_look.theme();
    painter.setPen(theme.ink);
    painter.setFont(adminFont(20, AdminWeight::bold));
    const QRect titleBox(inset, headerTop, monthButtonRect(-1).left() - 8 - inset, headerHeight);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, calendarMonthTitle(m_month));
    for (const int direction : {-1, 1}) {
        // Half a pixel in on each side, so that the one-pixel outline, centred on its path, stays
        // inside the button's area.
        const QRectF circle = QRectF(monthButtonRect(direction)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(theme.field);
        painter.drawEllipse(circle);
        drawSymbol(painter,
                   direction < 0 ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"),
                   circle,
                   18,
                   theme.ink);
    }
    painter.setPen(theme.inkMuted);
    painter.setFont(adminFont(12, AdminWeight::semibold));
    const QStringList names = calendarWeekdayNames();
    for (int i = 0; i < names.size(); ++i) {
        painter.drawText(QRect(inset + i * cell, weekdayTop, cell, weekdayHeight), Qt::AlignCenter, names[i]);
    }
}

void LotoCalendar::paintGrid(QPainter& painter)
{
    const AdminTheme& theme = m_look.theme();
    const QDate now = today();
    const QDate selected = m_date.get().toTimeZone(m_zone).date();
    for (const auto& day : days()) {
        if (!day) {
            continue;
        }
        const QRectF box = dayRect(*day);
        // A circle of 40 in a cell of 46 leaves 3 pixels on each side, so the marks of
        // neighbouring days do not touch.
        const QRectF circle(box.center().x() - 20, box.center().y() - 20, 40, 40);
        const bool isSelected = *day == selected;
        const bool isToday = *day == now;
        if (isSelected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.primary);
            painter.drawEllipse(circle);
        } else if (isToday) {
            painter.setPen(QPen(theme.primary, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        // The order of the tests matters: a chosen day in the past keeps the ink meant for the
        // filled circle. Other past days only look inactive; a click still picks them.
        const QColor ink = isSelected   ? theme.onAccent
                           : *day < now ? theme.inactive
                           : isToday    ? theme.primary
                                        : theme.ink;
        painter.setPen(ink);
        painter.setFont(adminFont(16, isSelected || isToday ? AdminWeight::bold : AdminWeight::regular));
        painter.drawText(box, Qt::AlignCenter, QString::number(day->day()));
    }
}

void LotoCalendar::paintShortcuts(QPainter& painter)
{
    const AdminTheme& theme = m_look.theme();
    for (const Shortcut shortcut : allShortcuts) {
        const QRectF box = QRectF(shortcutRect(shortcut)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(theme.borderStrong, 1));
        painter.setBrush(theme.field);
        painter.drawRoundedRect(box, 12, 12);
        painter.setPen(theme.ink);
        painter.setFont(adminFont(13, AdminWeight::semibold));
        // The title takes the strip from 8 to 23 pixels below the top of the box, the date the one
        // from 25 to 39.
        painter.drawText(box.adjusted(0, 8, 0, -24), Qt::AlignHCenter | Qt::AlignVCenter, shortcutTitle(shortcut));
        painter.setPen(theme.inkMuted);
        painter.setFont(adminFont(11));
        const QString day = frenchLocale().toString(shortcutDay(shortcut), QStringLiteral("d MMM"));
        painter.drawText(box.adjusted(0, 25, 0, -8), Qt::AlignHCenter | Qt::AlignVCenter, day);
    }
}

// Each hit returns at once, since shiftMonth() and pick() can change the month, and with it the
// areas that the remaining tests would use.
void LotoCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    for (const int direction : {-1, 1}) {
        if (monthButtonRect(direction).contains(at)) {
            shiftMonth(direction);
            return;
        }
    }
    for (const Shortcut shortcut : allShortcuts) {
        if (shortcutRect(shortcut).contains(at)) {
            pick(shortcutDay(shortcut));
            return;
        }
    }
    for (const auto& day : days()) {
        if (day && dayRect(*day).contains(at)) {
            pick(*day);
            return;
        }
    }
}

bool LotoCalendar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const int direction : {-1, 1}) {
            if (monthButtonRect(direction).contains(help->pos())) {
                QToolTip::showText(help->globalPos(),
                                   direction < 0 ? QStringLiteral("Mois précédent") : QStringLiteral("Mois suivant"),
                                   this);
                return true;
            }
        }
        // Elsewhere on the calendar, a tooltip still showing for a month button is taken away.
        QToolTip::hideText();
        return true;
    }
    // The other events must reach QWidget, which passes them on to paintEvent() and
    // mouseReleaseEvent().
    return QWidget::event(event);
}
