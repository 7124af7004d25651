#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "LudoraStand.h"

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
