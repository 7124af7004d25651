/*
 * Drives the lot assistant sheet with simulated clicks and keys, and checks the widgets against
 * the game night they edit. Most tests write instructions or reserve lines into the night, save,
 * then open the sheet, since the sheet takes its starting state from the stored night. Speech
 * comes from a scripted recogniser and the AI's answer from a local test server, so a test decides
 * when words are heard and when a pass ends. After input that changes the widgets, settle()
 * usually runs before they are read; where an expectation comes before it, the effect must be
 * immediate.
 */
#include "views/assistant/LotAssistantSheet.h"

#include "model/LogEntry.h"
#include "services/LotAssistantPasses.h"
#include "views/assistant/DictationFailedLine.h"
#include "views/assistant/LotInstructionsReserve.h"
#include "views/assistant/LotReserveRow.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminButton.h"
#include "views/look/BusyIcon.h"
#include "views/stand/PlaceholderSheet.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "LotAssistantSheetFixture.h"

namespace
{
// The second base supplies the running interface, the night, the server and the recognisers, while
// the helpers here cover the gestures that several tests repeat.
class LotAssistantSheetTest : public ::testing::Test, public LotAssistantSheetFixture
{
protected:
    // Sends one key event per character, so a text of nine characters causes nine separate edits.
    // The keys go in at the caret and do not replace what the editor already holds.
    void type(const QString& text)
    {
        editor().setFocus();
        QTest::keyClicks(&editor(), text.toUtf8().constData());
        settle();
    }
    // Starts a pass whose answer the server holds until release().
    void sendHeld(const QByteArray& reply = swapAnswer())
    {
        // The held answer must be in place before the click, otherwise the request could be
        // answered at once and the running state would be gone before a test looks at it.
        server.hold(200, reply);
        QTest::mouseClick(screen().sendButton(), Qt::LeftButton);
        // Waiting for the request to arrive proves that the pass has really started. ASSERT_TRUE
        // requires a void function, and a failure here leaves just this helper, not the calling
        // test.
        ASSERT_TRUE(server.waitForRequests(1));
        settle();
    }
    bool waitForPassEnd()
    {
        // Polls for at most ten seconds. The comma expression runs settle() once the pass has
        // ended and then yields true; on a timeout the && stops short, so nothing is settled and
        // the result is false.
        return QTest::qWaitFor([this] { return !ui().lotAssistant().isRunning(); }, 10000) && (settle(), true);
    }
    QString lastJournalLine() const { return night->sortedLog().back()->label(); }
};

// Expected tool tip of the send button as long as the night has passes left. It stays the same
// while the button is disabled for an empty text or a running pass, so the tests compare it in
// those states too.
const QString sendHelp =
    QStringLiteral("Envoyer les produits, les lots et vos consignes à l’IA, puis mettre à jour les lots");
} // namespace

// Opening must be a pure read: the stored text appears with its bullets untouched, the revision
// stays where it was and no line moves into the reserve.
TEST_F(LotAssistantSheetTest, OpeningShowsTheStoredTextAndStoresNothing)
{
    night->setLotInstructions(QStringLiteral("• Pas de vin\n• Un lot par famille"));
    ctl().save();
    // Taken after the save above, so that a save made by opening the sheet would show up as a
    // different number.
    const qint64 revision = ctl().revision();
    open();
    ASSERT_NE(sheet(), nullptr) << "the sheet, not the placeholder";
    EXPECT_EQ(shownSheet()->findChild<PlaceholderSheet*>(), nullptr);
    EXPECT_EQ(sheet()->size(), QSize(900, 640));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("• Pas de vin\n• Un lot par famille"));
    EXPECT_EQ(ctl().revision(), revision);
    EXPECT_TRUE(screen().reserve()->isHidden()) << "no reserve yet";
    EXPECT_TRUE(screen().editor()->placeholder()->isHidden());
    // The recogniser is warmed up once by the opening itself, before the microphone button is
    // touched.
    EXPECT_EQ(recognisers.last->warmUps, 1);
    EXPECT_EQ(dictation().layout(), SpeechDictation::Layout::sentences);
    EXPECT_EQ(dictation().vocabulary(), (QStringList{"Vin", "Pâté", "Miel"}));
    EXPECT_EQ(screen().passesNote()->text(),
              QStringLiteral(
                  "Les lots modifiés remplacent les lots actuels. «\u00A0Effacer les lots…\u00A0» et «\u00A0Placer "
                  "automatiquement\u00A0» restent possibles."));
    EXPECT_EQ(screen().sendButton()->toolTip(), sendHelp);
    EXPECT_TRUE(screen().sendButton()->isEnabled());
}

// Three widgets judge emptiness by two different rules. The placeholder and the microphone's
// caption react to the first character, even a blank, whereas sending needs something other than
// blanks.
TEST_F(LotAssistantSheetTest, AnEmptyTextShowsThePlaceholderAndCannotBeSent)
{
    open();
    EXPECT_FALSE(screen().editor()->placeholder()->isHidden());
    EXPECT_EQ(screen().editor()->placeholder()->text(),
              QStringLiteral("Le texte dicté s’affiche ici, une consigne par ligne. Parlez distinctement, en français. "
                             "Parlez près de l’ordinateur. Vous pouvez aussi corriger ou taper le texte."));
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    EXPECT_EQ(screen().panel()->microphoneButton()->text(), QStringLiteral("Dicter"));

    type(QStringLiteral(" "));
    EXPECT_TRUE(screen().editor()->placeholder()->isHidden()) << "a space is a character";
    EXPECT_FALSE(screen().sendButton()->isEnabled()) << "but nothing to send";
    EXPECT_EQ(screen().panel()->microphoneButton()->text(), QStringLiteral("Continuer à dicter"));
    EXPECT_EQ(screen().sendButton()->toolTip(), sendHelp);
}

// Each character is saved as it is typed, so closing the sheet has nothing left to store. The
// saves are counted by the controller's revisionChanged signal.
TEST_F(LotAssistantSheetTest, EveryKeystrokeIsOneSaveKeptInTheStoreFile)
{
    open();
    // Size of the journal before typing, compared again afterwards because instruction edits are
    // saved without being journalled.
    const qint64 journal = qint64(night->log().size());
    QSignalSpy saves(&ctl(), &GameNightController::revisionChanged);
    type(QStringLiteral("P"));
    EXPECT_EQ(saves.count(), 1);
    // Nine more characters, spaces included, bring the count from 1 to 10.
    type(QStringLiteral("as de vin"));
    EXPECT_EQ(saves.count(), 10);
    EXPECT_EQ(qint64(night->log().size()), journal) << "no journal line for instruction edits";

    QTest::keyClick(&editor(), Qt::Key_Escape);
    settle();
    ASSERT_EQ(shownSheet(), nullptr) << "Escape from the editor closes";
    // The coordinator is dropped before the restart, and the night is then read through ctl()
    // again, so the last expectation sees what was loaded from the store and not the object that
    // was edited.
    dropCoordinator();
    h.restart();
    EXPECT_EQ(ctl().night()->lotInstructions(), QStringLiteral("Pas de vin"));
}

// Follows a dictation from the click on the microphone to the spoken stop word. The night, the
// dictation and the editor must hold the same text at the end.
TEST_F(LotAssistantSheetTest, EachRecognitionResultIsStoredAndStopEndsTheListening)
{
    // The trailing spaces and line break are there to be trimmed: dictation continues on a new
    // line directly below the last words, with no blank line between.
    night->setLotInstructions(QStringLiteral("Pas de vin  \n"));
    ctl().save();
    open();
    QTest::mouseClick(screen().panel()->microphoneButton(), Qt::LeftButton);
    recognisers.last->listen();
    settle();
    EXPECT_FALSE(screen().sendButton()->isEnabled()) << "not while listening";
    EXPECT_FALSE(editor().isEnabled());
    EXPECT_TRUE(screen().panel()->clearButton()->isHidden());

    recognisers.last->hear(QStringLiteral("des lots variés"));
    // Checked without settle(), because a recognition result must reach the night as soon as it is
    // heard, not at the next turn of the event loop.
    EXPECT_EQ(night->lotInstructions(), dictation().text());
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Pas de vin\ndes lots variés"));
    EXPECT_FALSE(screen().panel()->listeningStatus()->isHidden());
    // This result repeats the words already heard and adds the stop word, which ends the listening
    // and must be left out of the stored text.
    recognisers.last->hear(QStringLiteral("des lots variés stop"));
    settle();
    EXPECT_EQ(dictation().state(), SpeechDictation::State::idle());
    EXPECT_FALSE(night->lotInstructions().contains(QStringLiteral("stop"), Qt::CaseInsensitive));
    EXPECT_EQ(night->lotInstructions(), dictation().text());
    EXPECT_EQ(editor().toPlainText(), dictation().text());
    EXPECT_TRUE(editor().isEnabled());
    EXPECT_TRUE(screen().sendButton()->isEnabled());
}

// Clearing moves the instructions instead of losing them: each line that is not blank goes to the
// reserve without its bullet, and the text becomes empty.
TEST_F(LotAssistantSheetTest, ClearingKeepsTheLinesInTheReserve)
{
    night->setLotInstructions(QStringLiteral("• Pas de vin\n\n- Un lot par famille"));
    ctl().save();
    open();
    // In a QDialog, Return can trigger a push button other than the one intended. Pressing it on
    // the microphone button checks that it does not set off the clear button.
    QTest::keyClick(screen().panel()->microphoneButton(), Qt::Key_Return);
    settle();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("• Pas de vin\n\n- Un lot par famille"))
        << "Return clears nothing";
    EXPECT_EQ(screen().panel()->clearButton()->toolTip(),
              QStringLiteral("Vider le texte : ses consignes restent dans la réserve"));
    QTest::mouseClick(screen().panel()->clearButton(), Qt::LeftButton);
    settle();
    // Three lines give two entries: the blank one is skipped, and both bullet styles, the dot and
    // the hyphen, are removed.
    EXPECT_EQ(night->lotInstructionsReserve(), (QStringList{"Pas de vin", "Un lot par famille"}));
    EXPECT_EQ(night->lotInstructions(), QString());
    EXPECT_EQ(editor().toPlainText(), QString());
    EXPECT_FALSE(screen().reserve()->isHidden());
    EXPECT_EQ(screen().reserve()->rows().size(), 2U);
    EXPECT_TRUE(screen().panel()->clearButton()->isHidden());
}

// A row counts as already in the text when a whole line matches it, ignoring bullet, letter case
// and trailing spaces. So "• pas de VIN  " matches "Pas de vin", but "pas de vins" does not,
// although it differs by one letter.
TEST_F(LotAssistantSheetTest, ReserveRowsTellWhatTheTextHoldsByInstruction)
{
    night->setLotInstructions(QStringLiteral("• pas de VIN  \n- une bouteille par lot"));
    night->setLotInstructionsReserve({QStringLiteral("Pas de vin"), QStringLiteral("pas de vins")});
    ctl().save();
    open();
    ASSERT_FALSE(screen().reserve()->isHidden());
    // These pointers are used again after the text is edited below, so the test relies on the rows
    // being updated in place and not rebuilt when the text changes.
    const LotReserveRow* same = screen().reserve()->row(QStringLiteral("Pas de vin"));
    const LotReserveRow* other = screen().reserve()->row(QStringLiteral("pas de vins"));
    ASSERT_TRUE(same && other);
    EXPECT_EQ(same->addLabel()->symbol(), QStringLiteral("checkmark.circle.fill"));
    // Compares the theme role and not a resolved colour, so the check does not depend on the theme
    // in use.
    EXPECT_EQ(same->addLabel()->textRole(), &AdminTheme::inkMuted);
    EXPECT_FALSE(same->addButton()->isEnabled());
    EXPECT_EQ(same->addButton()->toolTip(), QStringLiteral("Déjà dans le texte"));
    EXPECT_EQ(other->addLabel()->symbol(), QStringLiteral("plus.circle"));
    EXPECT_EQ(other->addLabel()->textRole(), &AdminTheme::ink);
    EXPECT_TRUE(other->addButton()->isEnabled());
    EXPECT_EQ(other->addButton()->toolTip(), QStringLiteral("Ajouter cette consigne au texte"));
    EXPECT_EQ(other->removeButton()->accessibleName(),
              QStringLiteral("Retirer «\u00A0pas de vins\u00A0» de la réserve"));

    // Deleting the line from the text makes its row addable again.
    editor().setPlainText(QStringLiteral("- une bouteille par lot"));
    settle();
    EXPECT_TRUE(same->addButton()->isEnabled());
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("- une bouteille par lot"));
}

// Adding a line first trims the end of the text, then puts the new line after a single line break.
// The stored night must match the editor.
TEST_F(LotAssistantSheetTest, AddingALineTrimsTheTextAndStoresIt)
{
    night->setLotInstructionsReserve({QStringLiteral("Une bouteille par lot")});
    night->setLotInstructions(QStringLiteral("Pas de vin\n\n  "));
    ctl().save();
    open();
    QTest::mouseClick(screen().reserve()->row(QStringLiteral("Une bouteille par lot"))->addButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("Pas de vin\nUne bouteille par lot"));
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Pas de vin\nUne bouteille par lot"));
    EXPECT_FALSE(screen().reserve()->row(QStringLiteral("Une bouteille par lot"))->addButton()->isEnabled());

    // Replacing the text with blanks makes the row addable again, which the second click needs. As
    // nothing remains after trimming, the added line must come first, without a leading line
    // break.
    editor().setPlainText(QStringLiteral(" \n \n"));
    settle();
    QTest::mouseClick(screen().reserve()->row(QStringLiteral("Une bouteille par lot"))->addButton(), Qt::LeftButton);
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Une bouteille par lot"));
}

// The removed entry also stands in the text, which shows that the two are independent: removing it
// from the reserve leaves the instruction to be sent.
TEST_F(LotAssistantSheetTest, RemovingTakesEveryEntrySpeltExactlySoAndLeavesTheText)
{
    night->setLotInstructionsReserve({QStringLiteral("Pas de vin"), QStringLiteral("Un lot par famille")});
    night->setLotInstructions(QStringLiteral("Pas de vin"));
    ctl().save();
    open();
    QTest::mouseClick(screen().reserve()->row(QStringLiteral("Pas de vin"))->removeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(night->lotInstructionsReserve(), QStringList{QStringLiteral("Un lot par famille")});
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Pas de vin"));
    EXPECT_EQ(screen().reserve()->rows().size(), 1U);

    QTest::mouseClick(screen().reserve()->row(QStringLiteral("Un lot par famille"))->removeButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(night->lotInstructionsReserve().isEmpty());
    EXPECT_TRUE(screen().reserve()->isHidden()) << "the column goes with the last entry";
}

// The reserve is capped at 40 entries, and the lines of a new pass go in front. Here three lines
// are sent, one of which replaces the old "Consigne 1" because case and repeated spaces are
// ignored when matching. With the 39 others that makes 42, so the last two, 39 and 40, drop off
// and "Consigne 38" ends the list.
TEST_F(LotAssistantSheetTest, APassPutsItsLinesFirstInAFullReserve)
{
    QStringList reserve;
    for (int i = 1; i <= 40; ++i) {
        reserve.append(QStringLiteral("Consigne %1").arg(i));
    }
    night->setLotInstructionsReserve(reserve);
    night->setLotInstructions(QStringLiteral("Pas de vin\n• consigne   1\nUn lot par famille"));
    ctl().save();
    open();
    sendHeld();
    // Read while the answer is still held, which shows that the reserve is filled on sending and
    // does not wait for the outcome.
    const QStringList after = night->lotInstructionsReserve();
    ASSERT_EQ(after.size(), 40);
    EXPECT_EQ(after.mid(0, 4), (QStringList{"Pas de vin", "consigne   1", "Un lot par famille", "Consigne 2"}))
        << "the line sent again moves up in its new wording";
    EXPECT_EQ(after.last(), QStringLiteral("Consigne 38"));
    // The pass is let go and awaited, so that it does not still run when the fixture is torn down.
    server.release();
    ASSERT_TRUE(waitForPassEnd());
}

// While a pass runs, whatever could change the instructions or start a second pass is locked,
// except clearing. The held answer keeps this state stable long enough to inspect it.
TEST_F(LotAssistantSheetTest, DuringAPassOnlyClosingAndClearingStayUsable)
{
    night->setLotInstructions(QStringLiteral("Pas de vin"));
    night->setLotInstructionsReserve({QStringLiteral("Un lot par famille")});
    ctl().save();
    open();
    sendHeld();
    EXPECT_TRUE(ui().lotAssistant().isRunning());
    EXPECT_DOUBLE_EQ(screen().sendOpacity(), 0.6);
    EXPECT_TRUE(screen().sendIcon()->isBusy());
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    EXPECT_EQ(screen().sendButton()->toolTip(), sendHelp);
    EXPECT_FALSE(screen().panel()->microphoneButton()->isEnabled());
    EXPECT_FALSE(editor().isEnabled());
    const LotReserveRow* row = screen().reserve()->row(QStringLiteral("Un lot par famille"));
    EXPECT_FALSE(row->addButton()->isEnabled());
    EXPECT_FALSE(row->removeButton()->isEnabled());
    // The row is locked by the pass, not because its line is in the text, so it must keep the plus
    // sign and not turn to the check mark.
    EXPECT_EQ(row->addLabel()->symbol(), QStringLiteral("plus.circle")) << "the row keeps its look";
    EXPECT_TRUE(screen().closeButton()->isEnabled());
    EXPECT_TRUE(screen().panel()->clearButton()->isEnabled());

    server.release();
    ASSERT_TRUE(waitForPassEnd());
    // A successful pass leaves a result on the sheet, and the send button gets its normal look
    // back.
    ASSERT_NE(sheet()->result(), nullptr);
    EXPECT_DOUBLE_EQ(screen().sendOpacity(), 1.0);
    EXPECT_FALSE(screen().sendIcon()->isBusy());
}

// A pass that gets no answer must cost nothing: text and lots stay as they were, the pass is not
// counted and sending is possible again. The reserve still gains the two lines, since it is filled
// when the pass is sent.
TEST_F(LotAssistantSheetTest, AFailedPassKeepsTheTextAndSaysToCheckTheConnection)
{
    night->setLotInstructions(QStringLiteral("• Pas de vin\n• Un lot par famille"));
    ctl().save();
    open();
    // The server drops the connection without replying, so the failure comes from the transport
    // and not from the content of an answer.
    server.closeUnanswered();
    QTest::mouseClick(screen().sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForPassEnd());
    ASSERT_FALSE(screen().failureLine()->isHidden());
    // The start and end of the sentence are pinned, but not the reason in brackets, which depends
    // on the kind of network failure.
    EXPECT_TRUE(screen().failureLine()->text().startsWith(QStringLiteral("L’IA n’a pas pu répondre (")));
    EXPECT_TRUE(
        screen().failureLine()->text().endsWith(QStringLiteral("). Vérifiez la connexion internet, puis réessayez.")));
    // The reason is inserted into the sentence, so the label must not read it as markup.
    EXPECT_EQ(screen().failureLine()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("• Pas de vin\n• Un lot par famille"));
    EXPECT_EQ(night->lotInstructionsReserve(), (QStringList{"Pas de vin", "Un lot par famille"}));
    EXPECT_FALSE(screen().reserve()->isHidden());
    EXPECT_EQ(night->lotAssistantPassCount(), 0);
    EXPECT_EQ(contents(prizes[0]), (std::vector<std::pair<QString, qint64>>{{"Pâté", 1}, {"Vin", 1}}));
    EXPECT_TRUE(screen().sendButton()->isEnabled());

    // A new dictation clears the failure line.
    QTest::mouseClick(screen().panel()->microphoneButton(), Qt::LeftButton);
    EXPECT_TRUE(screen().failureLine()->isHidden());
}

TEST_F(LotAssistantSheetTest, AfterTheLastPassEditingGoesOnButNothingIsSent)
{
    // The count is set directly to the limit of 20 instead of sending twenty passes, which leaves
    // none.
    night->setLotAssistantPassCount(20);
    night->setLotInstructions(QStringLiteral("Pas de vin"));
    ctl().save();
    open();
    EXPECT_EQ(screen().passesNote()->text(),
              QStringLiteral("Vous avez utilisé les 20 passes de ce loto. Les lots se modifient encore à la main, "
                             "par glisser-déposer."));
    EXPECT_EQ(screen().sendButton()->toolTip(), QStringLiteral("Plus de passe pour ce loto"));
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    // The expected "Pas de vin!" also shows that the caret stands at the end of the stored text
    // when the sheet opens.
    type(QStringLiteral("!"));
    EXPECT_EQ(night->lotInstructions(), QStringLiteral("Pas de vin!"));
    EXPECT_TRUE(screen().panel()->microphoneButton()->isEnabled());
}

// The false given to the fixture leaves the controller without a night, so tests of this class
// must not rely on the night member.
class LotAssistantSheetWithoutLotoTest : public ::testing::Test, public LotAssistantSheetFixture
{
protected:
    LotAssistantSheetWithoutLotoTest()
        : LotAssistantSheetFixture(false)
    {}
};

// Having no night counts as having no pass left: the send button shows the same tool tip as after
// the twentieth pass. Typing must still be possible with nowhere to store the text.
TEST_F(LotAssistantSheetWithoutLotoTest, NoPassIsLeftAndNothingIsStored)
{
    ASSERT_EQ(ctl().night(), nullptr);
    open();
    EXPECT_EQ(editor().toPlainText(), QString());
    EXPECT_EQ(screen().sendButton()->toolTip(), QStringLiteral("Plus de passe pour ce loto"));
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    editor().setFocus();
    QTest::keyClicks(&editor(), "Pas de vin");
    settle();
    EXPECT_FALSE(screen().sendButton()->isEnabled());
    EXPECT_TRUE(screen().reserve()->isHidden());
}

// Escape during a dictation closes the sheet, ends the recogniser and keeps what was heard up to
// then.
TEST_F(LotAssistantSheetTest, EscapeWhileListeningStopsTheMicrophoneAndKeepsTheText)
{
    open();
    QTest::mouseClick(screen().panel()->microphoneButton(), Qt::LeftButton);
    recognisers.last->listen();
    recognisers.last->hear(QStringLiteral("pas de vin"));
    // Copied now because the dictation is destroyed together with the sheet. The QPointer next to
    // it turns null when its object is deleted, which is how the deletion is checked.
    const QString heard = dictation().text();
    QPointer<ScriptedRecogniser> recogniser = recognisers.last;
    // The editor is disabled while listening, so the focus may be on another widget or on none; in
    // the latter case the key goes to the sheet itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : shownSheet(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shownSheet(), nullptr);
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    EXPECT_EQ(recogniser, nullptr) << "the dictation and its recogniser are gone with the sheet";
    EXPECT_EQ(night->lotInstructions(), heard);

    open();
    EXPECT_EQ(editor().toPlainText(), heard) << "the next opening starts from the stored text";
}

TEST_F(LotAssistantSheetTest, ClosingCancelsTheDictationAtOnce)
{
    open();
    QTest::mouseClick(screen().panel()->microphoneButton(), Qt::LeftButton);
    recognisers.last->listen();
    ScriptedRecogniser* recogniser = recognisers.last;
    QTest::mouseClick(screen().closeButton(), Qt::LeftButton);
    // This must come before settle(): the recogniser is freed with the sheet, after which the
    // plain pointer would dangle. At least one cancel is asked for, as hiding and destruction may
    // each cause one.
    EXPECT_GE(recogniser->cancels, 1) << "on hiding, before the sheet is freed";
    settle();
    EXPECT_EQ(shownSheet(), nullptr);
}

// With automatic format detection, a QLabel would render the tags as bold text. Instructions are
// free text, so they must appear character for character, tags and ampersand included.
TEST_F(LotAssistantSheetTest, ReserveLinesAndComparisonsAreShownAsPlainText)
{
    night->setLotInstructionsReserve({QStringLiteral("<b>Gras</b> & co")});
    night->setLotInstructions(QStringLiteral("x"));
    ctl().save();
    open();
    const LotReserveRow* row = screen().reserve()->row(QStringLiteral("<b>Gras</b> & co"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->addLabel()->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->addLabel()->text(), QStringLiteral("<b>Gras</b> & co"));
}
