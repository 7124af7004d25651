#include "app/Interface.h"
#include "app/StepNavigator.h"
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
#include "support/ScreenRender.h"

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
