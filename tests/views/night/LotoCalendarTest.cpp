/*
 * Drives a month calendar widget with mouse clicks and direct calls, and checks the date it writes
 * through the two callbacks it is given. The stand owns that date and counts each write and each
 * "chosen" call, so a test can tell paging through months from picking a day. The clock stands
 * still, which fixes what "today" and the coming weekend mean. The last test goes through days on
 * which the local clock changes, where a wall time can be missing or come twice.
 */
#include "views/night/LotoCalendar.h"

#include "support/FixedClock.h"
#include "views/LookFixture.h"
#include "views/night/LotoDates.h"

#include <QTest>

#include <gtest/gtest.h>

namespace
{
// A calendar bound to a date it owns, on a clock standing still at noon of `today`, in Paris unless told.
struct CalendarStand
{
    // The members are built in the order they are declared below: the date needs the zone, and the
    // calendar comes last because it is handed the look and the clock. Both callbacks keep `this`,
    // so a stand must stay where it was built.
    explicit CalendarStand(QDate today,
                           QDateTime bound = {},
                           const QTimeZone& zone = QTimeZone(QByteArrayLiteral("Europe/Paris")))
        : zone(zone)
        , date(bound.isValid() ? bound : zonedTime(today, QTime(20, 30), zone))
        , clock(zonedTime(today, QTime(12, 0), zone).toUTC())
        , calendar(f.look,
                   clock,
                   zone,
                   {[this] { return date; },
                    [this](const QDateTime& value) {
                        date = value;
                        ++writes;
                    }},
                   [this] {
                       ++chosen;
                       // Keeps how many writes had been made when the choice was announced: 1
                       // after a pick proves that the date was written first, 0 would mean the
                       // reverse order.
                       writesWhenChosen = writes;
                   })
    {}

    QTimeZone zone;
    QDateTime date;
    int writes = 0;
    int chosen = 0;
    int writesWhenChosen = -1;
    LookFixture f;
    FixedClock clock;
    LotoCalendar calendar;
};

size_t leadingBlanks(const std::vector<std::optional<QDate>>& days)
{
    return static_cast<size_t>(std::find_if(days.begin(), days.end(), [](const auto& d) { return d.has_value(); }) -
                               days.begin());
}
} // namespace

TEST(LotoCalendarTest, WeeksStartOnMondayWithOnlyTheDaysOfTheMonth)
{
    struct Grid
    {
        QDate month;
        size_t blanks;
        int rows;
    };
    // Rows are the blanks plus the days, cut into sevens and rounded up: November 2026 has 6 + 30
    // = 36 cells, so 6 rows, and December has 1 + 31 = 32, so 5.
    const Grid grids[] = {
        {QDate(2027, 2, 1), 0, 4},  // a 28-day February from a Monday
        {QDate(2026, 11, 1), 6, 6}, // from a Sunday
        {QDate(2026, 8, 1), 5, 6},  // 31 days from a Saturday: the 31st alone on the last row
        {QDate(2026, 12, 1), 1, 5},
    };
    for (const Grid& g : grids) {
        // The clock stays on 19 December for every grid, so the month shown has to come from the
        // bound date.
        CalendarStand s(QDate(2026, 12, 19), zonedTime(g.month, QTime(20, 0), QTimeZone("Europe/Paris")));
        const auto days = s.calendar.days();
        EXPECT_EQ(leadingBlanks(days), g.blanks) << g.month.toString().toStdString();
        // Nothing follows the last day: the list stops there and does not fill up its week.
        EXPECT_EQ(days.size(), g.blanks + static_cast<size_t>(g.month.daysInMonth()));
        EXPECT_EQ(*days.back(), g.month.addDays(g.month.daysInMonth() - 1));
        EXPECT_EQ(s.calendar.rowCount(), g.rows);
    }
    EXPECT_EQ(calendarMonthTitle(QDate(2026, 12, 1)), QStringLiteral("Décembre 2026"));
    EXPECT_EQ(calendarMonthTitle(QDate(2026, 8, 1)), QStringLiteral("Août 2026"));
    EXPECT_EQ(calendarWeekdayNames(), QStringList({"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"}));
}

TEST(LotoCalendarTest, NavigationWritesNothingAndAPickKeepsTheTimeOfDay)
{
    CalendarStand s(QDate(2026, 12, 19));
    const QDateTime before = s.date;
    QTest::mouseClick(&s.calendar, Qt::LeftButton, {}, s.calendar.monthButtonRect(1).center());
    EXPECT_EQ(s.calendar.month(), QDate(2027, 1, 1));
    QTest::mouseClick(&s.calendar, Qt::LeftButton, {}, s.calendar.monthButtonRect(-1).center());
    // One step forward and two back, from December to January, then December, then November.
    QTest::mouseClick(&s.calendar, Qt::LeftButton, {}, s.calendar.monthButtonRect(-1).center());
    EXPECT_EQ(s.calendar.month(), QDate(2026, 11, 1));
    EXPECT_EQ(s.date, before);
    EXPECT_EQ(s.chosen, 0);

    // A day before today can still be picked.
    QTest::mouseClick(&s.calendar, Qt::LeftButton, {}, s.calendar.dayRect(QDate(2026, 11, 7)).center());
    EXPECT_EQ(s.date, zonedTime(QDate(2026, 11, 7), QTime(20, 30), s.zone));
    EXPECT_EQ(s.date.toTimeZone(s.zone).time(), QTime(20, 30));
    EXPECT_EQ(s.writes, 1);
    EXPECT_EQ(s.chosen, 1);
    EXPECT_EQ(s.writesWhenChosen, 1);
    s.calendar.shiftMonth(1);
}

TEST(LotoCalendarTest, ShortcutsPickTheComingWeekendAndShowItsMonth)
{
    using Shortcut = LotoCalendar::Shortcut;
    struct Case
    {
        QDate today;
        QDate saturday;
        QDate sunday;
    };
    // On a Sunday the two shortcuts part: Sunday is that same day, the 20th, while Saturday is six
    // days ahead, the 26th.
    const Case cases[] = {
        {QDate(2026, 12, 19), QDate(2026, 12, 19), QDate(2026, 12, 20)}, // a Saturday
        {QDate(2026, 12, 20), QDate(2026, 12, 26), QDate(2026, 12, 20)}, // a Sunday
        {QDate(2026, 12, 16), QDate(2026, 12, 19), QDate(2026, 12, 20)}, // a Wednesday
        {QDate(2026, 12, 31), QDate(2027, 1, 2), QDate(2027, 1, 3)},     // into the next month
    };
    for (const Case& c : cases) {
        CalendarStand s(c.today);
        EXPECT_EQ(s.calendar.shortcutDay(Shortcut::today), c.today);
        EXPECT_EQ(s.calendar.shortcutDay(Shortcut::saturday), c.saturday);
        EXPECT_EQ(s.calendar.shortcutDay(Shortcut::sunday), c.sunday);
        QTest::mouseClick(&s.calendar, Qt::LeftButton, {}, s.calendar.shortcutRect(Shortcut::saturday).center());
        EXPECT_EQ(s.date, zonedTime(c.saturday, QTime(20, 30), s.zone));
        // From 31 December the Saturday is 2 January 2027, so the calendar must turn its page as
        // well as write the date.
        EXPECT_EQ(s.calendar.month(), QDate(c.saturday.year(), c.saturday.month(), 1));
        EXPECT_EQ(s.chosen, 1);
    }
}

TEST(LotoCalendarTest, ATimeThatDoesNotExistThatDayGivesTheNextOne)
{
    // In São Paulo the clocks went from 00:00 to 01:00 on 4 November 2018.
    const QTimeZone saoPaulo(QByteArrayLiteral("America/Sao_Paulo"));
    ASSERT_TRUE(saoPaulo.isValid());
    const QDateTime midnightOf3rd = zonedTime(QDate(2018, 11, 3), QTime(0, 0), saoPaulo);
    CalendarStand s(QDate(2018, 11, 1), midnightOf3rd, saoPaulo);
    // The bound time is 00:00, which 4 November skips there, so the pick has to land on 01:00 of
    // the same day and not slip back to the 3rd.
    s.calendar.pick(QDate(2018, 11, 4));
    EXPECT_EQ(s.date.toTimeZone(saoPaulo).date(), QDate(2018, 11, 4));
    EXPECT_EQ(s.date.toTimeZone(saoPaulo).time(), QTime(1, 0));

    // When an hour comes twice (back to winter time), the first one.
    const QDateTime repeated = zonedTime(QDate(2026, 10, 25), QTime(2, 30), QTimeZone("Europe/Paris"));
    // 02:30 comes first in summer time (UTC+2), which is 00:30 UTC; the second one would give
    // 01:30.
    EXPECT_EQ(repeated.toUTC().time(), QTime(0, 30));
    // The day summer time starts: 20:00 in Paris is already UTC+2, so 18:00 UTC. The winter offset
    // would give 19:00.
    EXPECT_EQ(defaultStartDate(QDate(2026, 3, 29), QTimeZone("Europe/Paris")).toUTC().time(), QTime(18, 0));
}
