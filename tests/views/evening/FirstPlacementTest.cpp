#include "app/StepNavigator.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
// Where the hall window was each time it was shown or painted on screen, from before its first show: a window
// that first appears on the laptop and moves later flashes the players' screen on the organiser's.
class HallAppearances final : public QObject
{
public:
    explicit HallAppearances(QWidget& hall)
        : m_hall(hall)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~HallAppearances() override { QApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(HallAppearances)

    struct Appearance
    {
        QString screen;
        QRect geometry;
    };
    const std::vector<Appearance>& seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget is told it shows before its native window maps; the native window is told it is exposed.
        const bool shown = watched == &m_hall && event->type() == QEvent::Show;
        const bool exposed = event->type() == QEvent::Expose && m_hall.windowHandle() &&
                             watched == m_hall.windowHandle() && m_hall.windowHandle()->isExposed();
        if (shown || exposed) {
            QScreen* screen = m_hall.screen();
            m_seen.push_back({screen ? screen->name() : QString(), m_hall.geometry()});
        }
        return false;
    }

private:
    QWidget& m_hall;
    std::vector<Appearance> m_seen;
};
} // namespace

// The admin window at its first start on the laptop's display (1440 × 900): on a real X server the window manager
// adds a title bar and borders around it, and the whole frame must stay within reach, the bottom of the steps
// column and the play controls included.
TEST(FirstPlacementTest, TheAdminWindowsFrameLiesWithinTheLaptopsScreen)
{
    LudoraStand stand;
    QWidget& window = stand.start().adminWindow();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_EQ(window.screen()->size(), QSize(1440, 900)) << window.screen()->name().toStdString();
    // A window manager frames the window once it is mapped; the offscreen platform has none.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        LudoraStand::waitFor([&] { return window.frameGeometry() != window.geometry(); },
                             QStringLiteral("the window manager's frame"));
    }
    LudoraStand::waitFor([&] { return available.contains(window.frameGeometry()); },
                         QStringLiteral("the frame within the screen"));
    LudoraStand::settle(200);
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
    // The frame takes what the screen gives: no smaller than the default size needs.
    EXPECT_EQ(frame.width(), available.width());
    EXPECT_EQ(frame.height(), available.height());
    stand.stop();
}

// The play step opens the hall window: from its very first frame on the projector, windowed in its frame there or
// full screen when the last run ended so, while the organiser's keyboard stays with the admin window.
TEST(FirstPlacementTest, TheHallFirstAppearsOnTheProjectorAndTheAdminWindowKeepsTheKeyboard)
{
    for (const bool fullScreenRemembered : {false, true}) {
        SCOPED_TRACE(fullScreenRemembered ? "full screen remembered" : "ordinary start");
        LudoraStand stand;
        {
            QSettings settings(stand.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("hallFullScreen"), fullScreenRemembered);
        }
        ApplicationRun& run = stand.start();
        QWidget& hall = run.hallWindow();
        ASSERT_FALSE(hall.isVisible());
        const HallAppearances appearances(hall);
        LudoraStand::lotoInAnHour(run);
        run.environment().navigator().show(GameNightStep::play);
        LudoraStand::waitFor([&] { return hall.isVisible() && !appearances.seen().empty(); },
                             QStringLiteral("the hall window shown"));
        // Past the screen manager's own delayed steps: the placement after registration, the keyboard given back.
        LudoraStand::settle(2000);

        ASSERT_GE(appearances.seen().size(), 2u) << "the hall window was never exposed";
        // The projector lies right of the laptop's 1440 pixels; windowed, the hall takes 1280 × 720 at its centre.
        const QRect expected = fullScreenRemembered ? QRect(1440, 0, 1920, 1080) : QRect(1760, 180, 1280, 720);
        for (const HallAppearances::Appearance& appearance : appearances.seen()) {
            EXPECT_EQ(appearance.screen.toStdString(), "Projecteur");
        }
        if (!fullScreenRemembered) {
            EXPECT_EQ(appearances.seen().front().geometry, expected);
        }
        EXPECT_EQ(hall.screen()->name().toStdString(), "Projecteur");
        EXPECT_EQ(hall.isFullScreen(), fullScreenRemembered);
        // A window manager may take a round trip to give the full screen frame.
        LudoraStand::waitFor([&] { return hall.geometry() == expected; }, QStringLiteral("the hall's frame"));
        EXPECT_EQ(QApplication::activeWindow(), &run.adminWindow());
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->window() == &run.adminWindow());
        stand.stop();
    }
}
