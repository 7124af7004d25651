#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "support/ScreenRender.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminThemed.h"
#include "views/sheets/AdminPasswordSheet.h"

#include <QDialog>
#include <QLayout>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

// The admin password sheets as the application opens them: 500 px to create the password, 560 px to change it,
// taller only by what the texts need in this font.
TEST(SheetsInApplicationTest, ThePasswordSheetsHaveTheirHeights)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    Interface& ui = run.environment().interface();
    struct Case
    {
        AdminSheet sheet;
        int height;
        const char* render;
    };
    for (const Case c : {Case{AdminSheet::createPassword, 500, "app-password-create"},
                         Case{AdminSheet::changePassword, 560, "app-password-change"}}) {
        if (c.sheet == AdminSheet::changePassword) {
            ASSERT_TRUE(ui.setAdminPassword(QStringLiteral("salle"), std::nullopt));
        }
        ui.setActiveSheet(c.sheet);
        LudoraStand::settle();
        QDialog* sheet = run.adminView().coordinatorSheet().sheet();
        ASSERT_NE(sheet, nullptr);
        auto* content = sheet->findChild<AdminPasswordSheet*>();
        ASSERT_NE(content, nullptr);
        // No room is held for a refusal that has not come: the frame, unless the texts need more.
        EXPECT_EQ(content->height(), std::max(c.height, content->layout()->totalHeightForWidth(content->width())));
        EXPECT_LT(content->height(), c.height + 60);
        saveScreenRender(run.adminWindow(), QStringLiteral("sheets"), QString::fromLatin1(c.render));
        ui.setActiveSheet(std::nullopt);
        LudoraStand::settle();
    }
}

// The real start's buttons keep the plain look, "Démarrer le loto" written in the danger colour.
TEST(SheetsInApplicationTest, TheRealStartSheetWritesItsStartInRed)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    playableLoto(run.environment().ctl());
    run.environment().navigator().show(GameNightStep::play);
    LudoraStand::settle();
    LudoraStand::press(Qt::Key_Space);
    ASSERT_EQ(run.environment().interface().activeSheet(), AdminSheet::realStart);
    auto& start = stand.find<AdminButton>(QStringLiteral("startButton"));
    EXPECT_EQ(start.kind(), AdminButtonKind::secondary);
    EXPECT_EQ(stand.find<AdminButton>(QStringLiteral("rehearseButton")).kind(), AdminButtonKind::secondary);
    stand.typeInto(QStringLiteral("wordEdit"), QStringLiteral("loto"));
    ASSERT_TRUE(start.isEnabled());
    EXPECT_TRUE(showsColour(start.grab().toImage(), run.look().theme().danger));
    saveScreenRender(run.adminWindow(), QStringLiteral("sheets"), QStringLiteral("app-real-start-typed"));
}

// Return cancels the real start while the word is not typed, and starts the loto once it is: "Annuler" is
// then no longer drawn as the main button.
TEST(SheetsInApplicationTest, ReturnStartsTheRealLotoOnceTheWordIsTyped)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    GameNightController& ctl = run.environment().ctl();
    Interface& ui = run.environment().interface();
    playableLoto(ctl);
    run.environment().navigator().show(GameNightStep::play);
    LudoraStand::settle();
    ASSERT_TRUE(ui.presenterMode());

    LudoraStand::press(Qt::Key_Space);
    ASSERT_EQ(ui.activeSheet(), AdminSheet::realStart);
    EXPECT_EQ(stand.find<AdminButton>(QStringLiteral("cancelButton")).kind(), AdminButtonKind::primary);
    stand.typeInto(QStringLiteral("wordEdit"), QStringLiteral("lot"));
    LudoraStand::press(Qt::Key_Return);
    EXPECT_FALSE(ui.activeSheet());
    EXPECT_TRUE(ctl.showsWelcome());
    stand.activate();

    LudoraStand::press(Qt::Key_Space);
    ASSERT_EQ(ui.activeSheet(), AdminSheet::realStart);
    stand.typeInto(QStringLiteral("wordEdit"), QStringLiteral("Loto"));
    EXPECT_EQ(stand.find<AdminButton>(QStringLiteral("cancelButton")).kind(), AdminButtonKind::secondary);
    saveScreenRender(run.adminWindow(), QStringLiteral("sheets"), QStringLiteral("app-real-start-return"));
    LudoraStand::press(Qt::Key_Return);
    LudoraStand::waitFor([&] { return !ui.activeSheet(); }, QStringLiteral("the real start sheet closed"));
    EXPECT_FALSE(ctl.showsWelcome());
    EXPECT_FALSE(ctl.hasAnyDraw());
    EXPECT_TRUE(ui.presenterMode());
}
