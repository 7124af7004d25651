#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/LotAssistantSheet.h"
#include "views/assistant/LotInstructionsScreen.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
// The sheet the application's window shows for the coordinator's lot assistant, or null.
LotAssistantSheet* openLotAssistant(ApplicationRun& run)
{
    run.environment().interface().setActiveSheet(AdminSheet::lotAssistant);
    LudoraStand::settle();
    QDialog* sheet = run.adminView().coordinatorSheet().sheet();
    return sheet ? sheet->findChild<LotAssistantSheet*>() : nullptr;
}
} // namespace

// The executable's own sheet table holds the lot assistant, and what is typed there is in the loto at the
// next start.
TEST(LotAssistantInApplicationTest, TypedInstructionsAreThereAfterARestart)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    run.environment().ctl().createNight(
        QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
    LudoraStand::settle();
    LotAssistantSheet* sheet = openLotAssistant(run);
    ASSERT_NE(sheet, nullptr) << "the sheet, not its placeholder";
    QPlainTextEdit& editor = *sheet->instructions()->editor()->editor();
    editor.setFocus();
    LudoraStand::type(editor, QStringLiteral("Pas de vin ni d’apéritif"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    LudoraStand::settle();
    EXPECT_EQ(run.adminView().coordinatorSheet().sheet(), nullptr);

    stand.stop();
    ApplicationRun& again = stand.start();
    ASSERT_NE(again.environment().ctl().night(), nullptr);
    EXPECT_EQ(again.environment().ctl().night()->lotInstructions(), QStringLiteral("Pas de vin ni d’apéritif"));
    LotAssistantSheet* reopened = openLotAssistant(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->instructions()->editor()->editor()->toPlainText(), QStringLiteral("Pas de vin ni d’apéritif"));
}
