#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/PublicView.h"
#include "model/GameNight.h"
#include "views/night/NewLotoButton.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "LudoraStand.h"

// A whole evening driven through the windows only: keys, clicks and typing on widgets found by their
// names, the panels and boxes answered through the prompts. The test reads the engine, never drives it.
namespace
{
using Screen = PublicView::Screen;

class EveningTest : public ::testing::Test
{
protected:
    GameNightController& ctl() { return stand.run().environment().ctl(); }
    GameNightStep step() { return stand.run().environment().navigator().step(); }
    Screen hallScreen() { return stand.run().hallWindow().publicView().shownScreen(); }

    void createLoto(const QString& title, const QString& venue, QTime time)
    {
        QTest::mouseClick(&stand.find<NewLotoButton>(QStringLiteral("newLotoButton")).button(), Qt::LeftButton);
        LudoraStand::settle();
        auto& titleField = stand.find<QLineEdit>(QStringLiteral("titleField"));
        auto& venueField = stand.find<QLineEdit>(QStringLiteral("venueField"));
        auto& timeEdit = stand.find<QTimeEdit>(QStringLiteral("timeEdit"));
        LudoraStand::type(titleField, title);
        LudoraStand::type(venueField, venue);
        timeEdit.setFocus();
        timeEdit.setTime(time);
        venueField.setFocus();
        QTest::keyClick(&venueField, Qt::Key_Return);
        // Past the busy action's wait and hold.
        LudoraStand::settle(700);
    }

    // Closing the admin window asks to quit; the run ends once the quit rules allow it.
    void closeAdminWindow()
    {
        stand.run().adminWindow().close();
        LudoraStand::settle();
    }

    LudoraStand stand;
};
} // namespace

TEST_F(EveningTest, ALotoCreatedOnAnEmptyFolderIsThereAtTheNextStart)
{
    stand.start();
    ASSERT_EQ(step(), GameNightStep::night);
    EXPECT_EQ(hallScreen(), Screen::waiting);

    createLoto(QStringLiteral("Loto de printemps"), QStringLiteral("Salle des fêtes"), QTime(20, 0));
    ASSERT_NE(ctl().night(), nullptr);
    EXPECT_EQ(ctl().night()->title(), QStringLiteral("Loto de printemps"));
    EXPECT_EQ(ctl().night()->venue(), QStringLiteral("Salle des fêtes"));
    EXPECT_EQ(ctl().night()->date().toLocalTime().time(), QTime(20, 0));

    closeAdminWindow();
    EXPECT_TRUE(stand.quitAccepted);
    stand.stop();

    stand.start();
    ASSERT_NE(ctl().night(), nullptr);
    EXPECT_EQ(ctl().night()->title(), QStringLiteral("Loto de printemps"));
    EXPECT_FALSE(stand.run().environment().interface().unexpectedRestart());
}
