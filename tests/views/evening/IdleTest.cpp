#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/PublicView.h"
#include "model/GameNight.h"

#include <QApplication>
#include <QEventLoop>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>

#include <gtest/gtest.h>
#include <map>
#include <set>

#include "LudoraStand.h"

// The running application at rest wakes only for what changes on screen: the clocks' and the countdowns'
// seconds. A timer left running (an animation on a hidden widget, a poll) would spend the laptop's battery all
// evening with nothing to show for it.
namespace
{
// Every timer event the main thread delivers, by receiver; a clock's own tick apart.
class TimerEvents final : public QObject
{
public:
    TimerEvents() { QApplication::instance()->installEventFilter(this); }
    ~TimerEvents() override { QApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(TimerEvents)

    // The wakes that are no clock's tick.
    int others() const
    {
        int sum = 0;
        for (const auto& [receiver, seen] : m_seen) {
            sum += seen.clock ? 0 : seen.count;
        }
        return sum;
    }

    // The ticks of the clock that ticked most.
    int busiestClock() const
    {
        int most = 0;
        for (const auto& [receiver, seen] : m_seen) {
            most = seen.clock ? std::max(most, seen.count) : most;
        }
        return most;
    }

    std::string byReceiver() const
    {
        std::string text;
        for (const auto& [receiver, seen] : m_seen) {
            text += seen.name.toStdString() + " × " + std::to_string(seen.count) + "\n";
        }
        return text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            Seen& seen = m_seen[watched];
            if (seen.count++ == 0) {
                seen.name = QString::fromLatin1(watched->metaObject()->className()) + u' ' + watched->objectName();
                if (const QObject* owner = watched->parent()) {
                    const QString ownerClass = QString::fromLatin1(owner->metaObject()->className());
                    seen.name += QStringLiteral(" in ") + ownerClass;
                    seen.clock = clocks.contains(ownerClass);
                }
            }
        }
        return false;
    }

private:
    struct Seen
    {
        QString name;
        int count = 0;
        bool clock = false;
    };

    // The views that show a clock or a countdown.
    const std::set<QString> clocks{QStringLiteral("WaitingView"),
                                   QStringLiteral("IntermissionView"),
                                   QStringLiteral("IntermissionLiveText"),
                                   QStringLiteral("GameView"),
                                   QStringLiteral("AutoDrawButton")};
    std::map<const QObject*, Seen> m_seen;
};

// What each hall view (the hall window's and the miniature's) repaints, in its own coordinates: the paints of the
// view and of everything inside it.
class RepaintedRegions final : public QObject
{
public:
    explicit RepaintedRegions(std::vector<PublicView*> views)
        : m_views(std::move(views))
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~RepaintedRegions() override { QApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(RepaintedRegions)

    QRegion of(PublicView* view) const { return m_regions.count(view) ? m_regions.at(view) : QRegion(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !widget) {
            return false;
        }
        for (PublicView* view : m_views) {
            if (view == widget || view->isAncestorOf(widget)) {
                m_regions[view] += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(view, QPoint()));
            }
        }
        return false;
    }

private:
    std::vector<PublicView*> m_views;
    std::map<PublicView*, QRegion> m_regions;
};

class IdleTest : public ::testing::Test
{
protected:
    // Five seconds with nobody touching anything, once what the last change started has ended. The wait is the
    // event loop's own: QTest::qWait would wake the thread every 10 ms itself.
    void expectIdle(const char* where)
    {
        LudoraStand::settle(1500);
        TimerEvents events;
        QEventLoop rest;
        QTimer::singleShot(idleMs, &rest, &QEventLoop::quit);
        rest.exec();
        const int seconds = idleMs / 1000;
        EXPECT_LE(events.others(), seconds) << where << ":\n" << events.byReceiver();
        EXPECT_LE(events.busiestClock(), seconds + 1) << where << ":\n" << events.byReceiver();
    }

    void show(GameNightStep step)
    {
        StepNavigator& navigator = stand.run().environment().navigator();
        navigator.show(step);
        LudoraStand::waitFor([&] { return navigator.step() == step; }, QStringLiteral("the step shown"));
        // The hall window stands open on every step, as it does from the start of play.
        stand.run().hallWindow().show();
        LudoraStand::waitFor([&] { return stand.run().hallWindow().isVisible(); }, QStringLiteral("the hall"));
    }

    static constexpr int idleMs = 5000;
    LudoraStand stand;
};
} // namespace

TEST_F(IdleTest, AnOpenLotoAtRestWakesAboutOnceASecondOnEveryStep)
{
    ApplicationRun& run = stand.start();
    GameNightController& ctl = LudoraStand::lotoInAnHour(run);

    show(GameNightStep::night);
    expectIdle("step 1");
    show(GameNightStep::prepare);
    expectIdle("step 2");
    show(GameNightStep::play);
    expectIdle("step 3");
    // On the projector, full screen.
    run.hallWindow().showFullScreen();
    expectIdle("step 3, the hall full screen");
    // Once a number has been chimed, the sound output rests until the next one.
    Interface& ui = run.environment().interface();
    ctl.night()->setSoundEnabled(true);
    ui.startRealLoto();
    ui.drawNext();
    stand.waitForDrawReady();
    ui.drawNext();
    ASSERT_NE(ctl.lastDraw(), nullptr);
    expectIdle("step 3 after a chimed number");
    // The loto played for real is closed in presenter mode.
    ui.setPresenterMode(true);
    ctl.closeNight();
    show(GameNightStep::end);
    expectIdle("step 4");
}

// Before the start the hall counts the seconds down: each tick repaints the start line's band, on the projector and
// in the admin window's miniature, and leaves the rest of the screen as it is.
TEST_F(IdleTest, ACountdownTickRepaintsItsLineOnly)
{
    ApplicationRun& run = stand.start();
    LudoraStand::lotoInAnHour(run);
    show(GameNightStep::play);
    run.hallWindow().resize(1920, 1080);
    PublicView* miniature = nullptr;
    LudoraStand::waitFor([&] { return (miniature = run.adminWindow().findChild<PublicView*>()) != nullptr; },
                         QStringLiteral("the miniature"));
    const std::vector<PublicView*> views{&run.hallWindow().publicView(), miniature};
    ASSERT_EQ(views[0]->shownScreen(), PublicView::Screen::waiting);
    LudoraStand::settle(1500);

    const RepaintedRegions repainted(views);
    QEventLoop rest;
    QTimer::singleShot(2500, &rest, &QEventLoop::quit);
    rest.exec();
    for (PublicView* view : views) {
        const QRect touched = repainted.of(view).boundingRect();
        EXPECT_FALSE(touched.isEmpty()) << "no tick repainted the countdown";
        // The start line is about a twentieth of the screen's height; the rest stays.
        EXPECT_LE(touched.height(), view->height() / 8) << touched.height() << " of " << view->height();
        EXPECT_GE(touched.width(), view->width() / 2);
    }
}
