#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "services/AiServiceErrors.h"
#include "services/ProductDictationService.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/ProductDictationScreen.h"
#include "views/assistant/ProductDictationSheet.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
ProductDictationSheet* openSheet(ApplicationRun& run, AdminSheet which)
{
    run.environment().interface().setActiveSheet(which);
    LudoraStand::settle();
    QDialog* sheet = run.adminView().coordinatorSheet().sheet();
    return sheet ? sheet->findChild<ProductDictationSheet*>() : nullptr;
}
} // namespace

// The executable's own sheet table holds both dictation sheets; with no service within reach, an analysis
// says so and keeps the text.
TEST(ProductDictationInApplicationTest, WithoutTheServiceTheAnalysisSaysSoAndKeepsTheText)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    run.environment().ctl().createNight(
        QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
    LudoraStand::settle();

    ProductDictationSheet* suppliers = openSheet(run, AdminSheet::supplierDictation);
    ASSERT_NE(suppliers, nullptr) << "the sheet, not its placeholder";
    EXPECT_EQ(suppliers->kind(), ProductDictationSheet::Kind::suppliers);
    EXPECT_EQ(suppliers->dictationScreen()->title()->text(), QStringLiteral("Dicter les fournisseurs"));

    ProductDictationSheet* sheet = openSheet(run, AdminSheet::productDictation);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->kind(), ProductDictationSheet::Kind::products);
    QPlainTextEdit& editor = *sheet->dictationScreen()->editor()->editor();
    editor.setFocus();
    LudoraStand::type(editor, QStringLiteral("deux jambons"));
    LudoraStand::settle();
    QTest::mouseClick(sheet->dictationScreen()->analyseButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->failure().has_value(); }, 20000));
    EXPECT_EQ(sheet->dictationScreen()->failureLine()->text(),
              (ProductDictationError{QStringLiteral("network"), 0}).message());
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("deux jambons"));
    EXPECT_FALSE(run.environment().interface().productDictation().isRunning());
}
