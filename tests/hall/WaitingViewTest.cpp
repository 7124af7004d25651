/*
 * Checks the waiting screen's start line and the timer that keeps it current. The countdown and
 * start line texts come from static functions given explicit times, so they are tested without a
 * running clock. The view itself is then asked for its line at chosen moments, and its timer is
 * inspected as it is shown and hidden.
 */
#include "hall/WaitingView.h"

#include <QTimer>

#include <ctime>
#include <gtest/gtest.h>

namespace
{
struct CountdownCase
{
    qint64 seconds;
    const char* text;
};

class CountdownTest : public ::testing::TestWithParam<CountdownCase>
{};

TEST_P(CountdownTest, WritesTheRemainingTimeInWords)
{
    EXPECT_EQ(WaitingView::countdownText(GetParam().seconds).toStdString(), GetParam().text);
}

// The cases sit on both sides of each change of unit. Larger units appear only when reached, and
// those below the first are padded to two digits: 90061 is 86400 + 3600 + 60 + 1, hence one of
// each. A negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(Edges,
                         CountdownTest,
                         ::testing::Values(CountdownCase{0, "0 s"},
                                           CountdownCase{59, "59 s"},
                                           CountdownCase{60, "1 min 00 s"},
                                           CountdownCase{725, "12 min 05 s"},
                                           CountdownCase{3599, "59 min 59 s"},
                                           CountdownCase{3600, "1 h 00 min 00 s"},
                                           CountdownCase{86399, "23 h 59 min 59 s"},
                                           CountdownCase{86400, "1 j 00 h 00 min 00 s"},
                                           CountdownCase{90061, "1 j 01 h 01 min 01 s"},
                                           CountdownCase{-5, "0 s"}));

class StartLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TZ", "Europe/Paris");
        // Makes the C library read TZ again; setting the variable alone need not change the zone
        // in use.
        tzset();
    }
    // Saturday 14 March 2026, 20:17:55 in Paris.
    const QDateTime now = QDateTime(QDate(2026, 3, 14), QTime(20, 17, 55));
};

TEST_F(StartLineTest, CountsDownToAStartLaterToday)
{
    const QDateTime start(QDate(2026, 3, 14), QTime(20, 30));
    // From 20:17:55 to 20:30:00 is 12 minutes and 5 seconds. A start on the same day is given
    // without its date.
    EXPECT_EQ(WaitingView::startLine(start, now).toStdString(), "Début à 20:30 · dans 12 min 05 s");
    // 10.2 s ahead counts as 11 s.
    EXPECT_EQ(WaitingView::startLine(now.addMSecs(10200), now).toStdString(), "Début à 20:18 · dans 11 s");
}

TEST_F(StartLineTest, NamesTheDayOfAStartOnAnotherDay)
{
    const QDateTime tomorrow(QDate(2026, 3, 15), QTime(20, 30));
    EXPECT_EQ(WaitingView::startLine(tomorrow, now).toStdString(),
              "Début le dimanche 15 mars à 20:30 · dans 1 j 00 h 12 min 05 s");
    // Gives 18 March at 23:21, which is 4 days, 3 hours, 3 minutes and 5 seconds after now.
    const QDateTime later = QDateTime(QDate(2026, 3, 16), QTime(23, 21, 0)).addSecs(2 * 86400);
    EXPECT_EQ(WaitingView::startLine(later, now).toStdString(),
              "Début le mercredi 18 mars à 23:21 · dans 4 j 03 h 03 min 05 s");
}
TEST_F(StartLineTest, TheLineIsGoneOnceTheStartIsReached)
{
    WaitingView view;
    view.setContent({QStringLiteral("Loto"), QStringLiteral("Le loto va bientôt commencer"), false, now.addSecs(5)});
    EXPECT_EQ(view.shownStartLine(now.addSecs(4)), QStringLiteral("Début à 20:18 · dans 1 s"));
    // At the very second of the start the line is already gone, so "dans 0 s" is never shown here.
    EXPECT_EQ(view.shownStartLine(now.addSecs(5)), std::nullopt);
    EXPECT_EQ(view.shownStartLine(now.addSecs(10)), std::nullopt);

    view.setContent({QStringLiteral("Loto"), QStringLiteral("Le loto va bientôt commencer"), false, std::nullopt});
    EXPECT_EQ(view.shownStartLine(now), std::nullopt);
}

// The screen wakes only when what it shows changes: each second of the start line, each minute of the clock.
TEST_F(StartLineTest, TheViewTicksWithWhatItShows)
{
    struct Case
    {
        const char* name;
        bool clock;
        std::optional<QDateTime> start;
        int interval; // 0: no tick
    };
    // The start line needs a tick each second, even beside the clock. The clock alone waits for
    // the next minute: 5 s remain until 20:18:00, and 20 ms more let the tick land just after the
    // change. A start in the past counts as none, which leaves the last case without a timer.
    const Case cases[] = {
        {"start line", false, now.addSecs(60), 1000},
        {"clock and start line", true, now.addSecs(60), 1000},
        {"clock alone, 5 s before the minute", true, std::nullopt, 5020},
        {"clock, start passed", true, now.addSecs(-1), 5020},
        {"nothing that changes", false, now.addSecs(-1), 0},
    };
    for (const Case& c : cases) {
        WaitingView view;
        // Time stands still at now, so the interval doesn't depend on when the test runs.
        view.setTimeSource([this] { return now; });
        view.setContent({QStringLiteral("Loto"), QString(), c.clock, c.start});
        view.show();
        auto* tick = view.findChild<QTimer*>();
        ASSERT_NE(tick, nullptr) << c.name;
        EXPECT_EQ(tick->isActive() ? tick->interval() : 0, c.interval) << c.name;
        view.hide();
        // A hidden view must not go on waking the machine, whatever it was showing.
        EXPECT_FALSE(tick->isActive()) << c.name;
    }
}
} // namespace
