/*
 * Runs the application as a whole and drives its lot assistant sheet from the coordinator's
 * window. One test types instructions, restarts the application and expects them back from the
 * stored loto. The other two send passes to a loopback server that answers with floods of text or
 * line breaks, first as an accepted proposal and then as a refusal. Each pass must leave the
 * window's size, the reach of its buttons and the length of the journal lines within bounds. The
 * steps depend on order: the server address is written before the start, and the reply is set
 * before the instructions are sent.
 */
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Target.h"
#include "services/LotAssistantService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenRender.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/LotAssistantResultScreen.h"
#include "views/assistant/LotAssistantSheet.h"
#include "views/assistant/LotChangeBlock.h"
#include "views/assistant/LotInstructionsScreen.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/frame/AdminView.h"
#include "views/frame/SheetPresenter.h"
#include "views/look/AdminButton.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>

#include <gtest/gtest.h>

#include "LudoraStand.h"

namespace
{
// The sheet the application's window shows for the coordinator's lot assistant, or null.
LotAssistantSheet* openLotAssistant(ApplicationRun& run)
{
    // Setting the active sheet only changes the state; the window shows the dialog while events
    // run, so the lookup has to come after settle.
    run.environment().interface().setActiveSheet(AdminSheet::lotAssistant);
    LudoraStand::settle();
    QDialog* sheet = run.adminView().coordinatorSheet().sheet();
    return sheet ? sheet->findChild<LotAssistantSheet*>() : nullptr;
}

// Whether the widget is shown whole inside the sheet's window, so that the organiser can see and reach it.
bool standsInside(QWidget& widget, QWidget& window)
{
    // The widget's corner is moved into the window's coordinates and the whole rectangle must fit.
    // In a window 600 high, a button at y 580 with a height of 40 would end at 620 and fail.
    const QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    return widget.isVisible() && window.rect().contains(area);
}

// Sends the instructions typed so far and waits for the pass to end.
void sendPass(ApplicationRun& run, LotAssistantSheet& sheet)
{
    QTest::mouseClick(sheet.instructions()->sendButton(), Qt::LeftButton);
    // Lets anything the click has queued run before the wait below, because a pass that had not
    // begun yet would look like one that had ended.
    LudoraStand::settle();
    // A failed assertion leaves only this helper, not the test that called it. Callers therefore
    // assert the result or the failure themselves before they use it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.environment().interface().lotAssistant().isRunning(); },
                                LudoraStand::patience));
    // The end of the pass and the refresh of the sheet need not fall in the same turn of the event
    // loop, so the sheet is read only after this.
    LudoraStand::settle();
}

// A loto of two lots filled with Vin and Miel, the service at the loopback server, the lot assistant open.
struct LotAssistantStand
{
    LotAssistantStand()
    {
        {
            // The settings object lives in its own block: its destruction writes the address to
            // the file before the application starts and reads it.
            QSettings settings(stand.settingsFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        }
        ApplicationRun& run = stand.start();
        run.adminWindow().resize(1440, 900);
        LudoraStand::settle();
        GameNightController& ctl = run.environment().ctl();
        night = ctl.createNight(
            QStringLiteral("Loto d’hiver"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), true);
        // One empty prize per target of the first game, in target order, so prizes[0] is the first
        // lot and prizes[1] the second.
        std::vector<Prize*> prizes;
        for (Target* target : night->sortedGames().front()->sortedTargets()) {
            prizes.push_back(ctl.addEmptyPrize(target));
        }
        // Each product gets two units and one is placed, so one of each stays free. Vin is added
        // first and Miel second, which the replies rely on when they name P1 and P2.
        for (const auto& [label, prize] :
             {std::pair{QStringLiteral("Vin"), prizes[0]}, {QStringLiteral("Miel"), prizes[1]}}) {
            InventoryProduct* product = ctl.addProduct();
            ctl.setProductLabel(product, label);
            ctl.setProductQuantity(product, 2);
            ctl.placeProductUnit(product, prize);
        }
        // The instructions are in the loto before the sheet opens, so a test can send its first
        // pass without typing.
        night->setLotInstructions(QStringLiteral("Pas de vin"));
        ctl.save();
        LudoraStand::settle();
        sheet = openLotAssistant(run);
    }

    ApplicationRun& run() { return stand.run(); }
    // Valid only while the sheet is open, since the pointer is dereferenced unchecked; the tests
    // assert s.sheet first.
    QDialog& window() { return *run().adminView().coordinatorSheet().sheet(); }

    // Declared above stand, so the server exists before the application starts and is destroyed
    // only after the stand.
    LoopbackHttpServer server;
    LudoraStand stand;
    GameNight* night = nullptr;
    LotAssistantSheet* sheet = nullptr;
};
} // namespace

// The executable's own sheet table holds the lot assistant, and what is typed there is in the loto at the
// next start.
TEST(LotAssistantInApplicationTest, TypedInstructionsAreThereAfterARestart)
{
    // A bare stand is enough here: no pass is sent, so no server is needed.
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
    // Escape closes the sheet without any other confirmation, so the text has to be kept from
    // typing alone.
    QTest::keyClick(&editor, Qt::Key_Escape);
    LudoraStand::settle();
    EXPECT_EQ(run.adminView().coordinatorSheet().sheet(), nullptr);

    // run, sheet and editor belong to the first run and are not used past this point; everything
    // below is looked up again from the second one.
    stand.stop();
    ApplicationRun& again = stand.start();
    // The loto has to come from the store, as nothing creates one in the second run.
    ASSERT_NE(again.environment().ctl().night(), nullptr);
    EXPECT_EQ(again.environment().ctl().night()->lotInstructions(), QStringLiteral("Pas de vin ni d’apéritif"));
    LotAssistantSheet* reopened = openLotAssistant(again);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->instructions()->editor()->editor()->toPlainText(), QStringLiteral("Pas de vin ni d’apéritif"));
}

// A service that answers a megabyte of text: the comment of a pass and the reasons of a refusal show cut to a
// few lines, and the sheet keeps its size with its buttons in reach.
TEST(LotAssistantInApplicationTest, AMegabyteOfServerTextKeepsTheSheetsLayout)
{
    LotAssistantStand s;
    ASSERT_NE(s.sheet, nullptr);
    LoopbackHttpServer& server = s.server;
    ApplicationRun& run = s.run();
    GameNight* night = s.night;
    LotAssistantSheet* sheet = s.sheet;
    QDialog& window = s.window();
    // Taken before the first pass, this size is the measure for both screens that follow.
    const QSize size = window.size();
    const QString flood(1024 * 1024, u'x');
    // Both places marked %1 receive the flood, so the model name and the comment are each
    // 1,048,576 characters long. The proposal itself is valid: it swaps the two lots' products,
    // and the pass succeeds.
    server.respond(200,
                   QStringLiteral(R"({"ok":true,"model":"%1","proposal":{"lots":[)"
                                  R"({"lot":"L1","items":[{"product":"P2","quantity":1}]},)"
                                  R"({"lot":"L2","items":[{"product":"P1","quantity":1}]}],"comment":"%1"}})")
                       .arg(flood)
                       .toUtf8());
    sendPass(run, *sheet);
    ASSERT_NE(sheet->result(), nullptr) << sheet->failure().value_or(QString()).toStdString();
    LotAssistantResultScreen& result = *sheet->result();
    ASSERT_NE(result.comment(), nullptr);
    EXPECT_LE(result.comment()->text().size(), 600);
    EXPECT_EQ(window.size(), size);
    for (QWidget* shown :
         std::initializer_list<QWidget*>{result.changesList(), result.doneButton(), result.editButton()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    // The model name is as long as the comment, so a journal line that quoted either one whole
    // would break this bound.
    for (const LogEntry* entry : night->sortedLog()) {
        EXPECT_LT(entry->label().size(), 1200);
    }
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("flood-comment"));

    QTest::mouseClick(result.editButton(), Qt::LeftButton);
    LudoraStand::settle();
    QPlainTextEdit& editor = *sheet->instructions()->editor()->editor();
    editor.setFocus();
    // The instructions must differ from those of the last pass, or the send button stays disabled.
    LudoraStand::type(editor, QStringLiteral(" ni de miel"));
    // The first lot has a reference a megabyte long and 20,000 more follow, X1 to X20000. The loto
    // has only two lots, so the answer is readable but its proposal is refused, with a great many
    // possible reasons.
    QStringList lots{QStringLiteral(R"({"lot":"%1","items":[]})").arg(flood)};
    for (int n = 1; n <= 20000; ++n) {
        lots.append(QStringLiteral(R"({"lot":"X%1","items":[]})").arg(n));
    }
    server.respond(200,
                   QStringLiteral(R"({"ok":true,"model":"m","proposal":{"lots":[%1]}})").arg(lots.join(u',')).toUtf8());
    sendPass(run, *sheet);
    ASSERT_TRUE(sheet->failure().has_value());
    LotInstructionsScreen& instructions = *sheet->instructions();
    EXPECT_LT(instructions.failureLine()->text().size(), 1200);
    EXPECT_EQ(window.size(), size);
    for (QWidget* shown : std::initializer_list<QWidget*>{
             instructions.failureLine(), instructions.sendButton(), instructions.closeButton()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    // A visible label lower than its text needs at its width would be cut off. The failure line's
    // own labels are left out, as that is the text meant to be shortened.
    for (const QLabel* label : instructions.findChildren<QLabel*>()) {
        if (label->isVisible() && !instructions.failureLine()->isAncestorOf(label)) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    EXPECT_GE(instructions.editor()->parentWidget()->height(), 160) << "the editor keeps its room";
    // The visible text is held to a length, while the tooltip carries the sheet's failure message
    // unchanged.
    EXPECT_EQ(instructions.failureLine()->toolTip(), *sheet->failure());
    EXPECT_LT(night->sortedLog().back()->label().size(), 1200);
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("flood-refused"));
}

// A service that answers floods of line breaks: the comment shows a few lines and the two changes stand whole
// below it, a code of a hundred line breaks stays a short message, and no journal line holds a line break.
TEST(LotAssistantInApplicationTest, FloodsOfLineBreaksKeepTheSheetsLayout)
{
    LotAssistantStand s;
    ASSERT_NE(s.sheet, nullptr);
    QDialog& window = s.window();
    const QSize size = window.size();
    // The doubled backslash puts a JSON escape in the reply, which becomes a real line break once
    // parsed. The comment then has 198 × 3 + 104 = 698 characters on 199 lines, so it is long in
    // lines more than in characters.
    const QString comment = QStringLiteral("Vu\\n").repeated(198) + QString(104, u'c');
    const QString code = QStringLiteral("x\\n").repeated(100);
    // The code with its hundred line breaks serves as the model name here and as the error of the
    // refusal later, so both ways into the journal are tried.
    s.server.respond(200,
                     QStringLiteral(R"({"ok":true,"model":"%1","proposal":{"lots":[)"
                                    R"({"lot":"L1","items":[{"product":"P2","quantity":1}]},)"
                                    R"({"lot":"L2","items":[{"product":"P1","quantity":1}]}],"comment":"%2"}})")
                         .arg(code, comment)
                         .toUtf8());
    sendPass(s.run(), *s.sheet);
    ASSERT_NE(s.sheet->result(), nullptr) << s.sheet->failure().value_or(QString()).toStdString();
    LotAssistantResultScreen& result = *s.sheet->result();
    ASSERT_NE(result.comment(), nullptr);
    // Four of the 199 lines remain, and the ellipsis joins the last one instead of taking a line
    // of its own.
    EXPECT_EQ(result.comment()->text(), QStringLiteral("Vu\nVu\nVu\nVu…"));
    EXPECT_EQ(window.size(), size);
    ASSERT_EQ(result.blocks().size(), 2U);
    // Adds up the blocks alone, without what separates them, so the list must be at least this
    // high to show both.
    int changesHeight = 0;
    for (const LotChangeBlock* block : result.blocks()) {
        changesHeight += block->height();
    }
    EXPECT_GE(result.changesList()->height(), changesHeight) << "both changes whole, unsqueezed";
    for (QWidget* shown :
         std::initializer_list<QWidget*>{result.changesList(), result.doneButton(), result.editButton()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("flood-comment-lines"));

    QTest::mouseClick(result.editButton(), Qt::LeftButton);
    LudoraStand::settle();
    QPlainTextEdit& editor = *s.sheet->instructions()->editor()->editor();
    editor.setFocus();
    LudoraStand::type(editor, QStringLiteral(" ni de miel"));
    // This refusal comes from the service itself, by status and error code, and not from a
    // proposal that does not fit the loto.
    s.server.respond(503, QStringLiteral(R"({"ok":false,"error":"%1"})").arg(code).toUtf8());
    sendPass(s.run(), *s.sheet);
    ASSERT_TRUE(s.sheet->failure().has_value());
    LotInstructionsScreen& instructions = *s.sheet->instructions();
    EXPECT_FALSE(instructions.failureLine()->text().contains(u'\n'));
    // Each line break of the code shows as a space, so "x\nx\nx" reads "x x x" on one line.
    EXPECT_TRUE(instructions.failureLine()->text().contains(QStringLiteral("x x x")));
    EXPECT_EQ(window.size(), size);
    for (QWidget* shown : std::initializer_list<QWidget*>{
             instructions.failureLine(), instructions.sendButton(), instructions.closeButton()}) {
        EXPECT_TRUE(standsInside(*shown, window)) << shown->objectName().toStdString();
    }
    EXPECT_GE(instructions.editor()->parentWidget()->height(), 160) << "the editor keeps its room";
    // Runs after both passes, so it covers the entries of the accepted one, whose model name held
    // line breaks, as well as those of the refused one.
    for (const LogEntry* entry : s.night->sortedLog()) {
        EXPECT_FALSE(entry->label().contains(u'\n')) << entry->label().toStdString();
        EXPECT_LT(entry->label().size(), 1200);
    }
    saveScreenRender(window, QStringLiteral("assistant"), QStringLiteral("flood-code-lines"));
}
