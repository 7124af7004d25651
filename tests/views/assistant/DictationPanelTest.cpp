/*
 * Checks the microphone panel, the text box and the failure line around one dictation. All tests
 * but the first build a stand that shows these widgets with an editor in a host window, then click
 * and type as a user would. The dictation is the shared state: clicks and typed text go into it,
 * and the tests read the outcome from it and from the widgets. A scripted recogniser lets a test
 * decide when listening begins and what is heard; the last test uses the real one to see a start
 * fail.
 */
#include "views/assistant/DictationPanel.h"

#include "model/UserDefaults.h"
#include "services/SpeechRecogniserMicrophone.h"
#include "services/SpeechRecogniserModels.h"
#include "services/SpeechRecogniserSphinx.h"
#include "views/LookFixture.h"
#include "views/assistant/DictationFailedLine.h"
#include "views/assistant/DictationTextBox.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ScriptedRecogniser.h"

namespace
{
using State = SpeechDictation::State;

const MicrophoneLook stopLook{
    QStringLiteral("Arrêter"), QStringLiteral("stop.fill"), AdminButtonKind::dark, QStringLiteral("Arrêter l’écoute")};
// Constants in one file are initialised in the order written, so this text has to stand above the
// two looks that copy it.
const QString listenHelp = QStringLiteral("Écouter le micro et écrire ce que vous dites");
const MicrophoneLook dictateLook{
    QStringLiteral("Dicter"), QStringLiteral("mic.fill"), AdminButtonKind::primary, listenHelp};
// Differs from dictateLook in its text alone: the button offers to continue once there is
// something to continue.
const MicrophoneLook continueLook{
    QStringLiteral("Continuer à dicter"), QStringLiteral("mic.fill"), AdminButtonKind::primary, listenHelp};

// The panel over a dictation with a scripted recogniser, above an editor bound to the text in its box, as a
// sheet places them.
struct PanelStand
{
    // Without a recogniser the dictation takes one from recognisers, which a test then steers
    // through recognisers.last. This relies on recognisers being declared above dictation, since
    // members are built in that order.
    explicit PanelStand(std::unique_ptr<SpeechRecogniser> recogniser = nullptr)
        : dictation(recogniser ? std::move(recogniser) : recognisers.make())
    {
        // The callback counts the request and empties the text itself, so a test can check both
        // the click and how the panel reacts to the emptied text.
        panel = new DictationPanel(f.look, dictation, {[this] {
                                       ++clears;
                                       dictation.setText(QString());
                                   }});
        editor = new QPlainTextEdit;
        // This connection runs one way: typing reaches the dictation, but a text set directly on
        // the dictation does not come back to the editor through it.
        QObject::connect(
            editor, &QPlainTextEdit::textChanged, &dictation, [this] { dictation.setText(editor->toPlainText()); });
        box = new DictationTextBox(f.look, dictation, editor, editor);
        // The layout sits on host, so each widget added to it becomes a child of host and is
        // deleted with it. The raw pointers below own nothing.
        auto* column = new QVBoxLayout(&host);
        column->addWidget(panel);
        column->addWidget(box, 1);
        failed = new DictationFailedLine(f.look, dictation);
        column->addWidget(failed);
        host.resize(840, 300);
        host.show();
    }

    // Reads the look back from the real button. The symbol stays empty here, so an expected look
    // must go through withoutSymbol before the two are compared.
    MicrophoneLook shown() const
    {
        const AdminButton* button = panel->microphoneButton();
        return {button->text(), QString(), button->kind(), button->toolTip()};
    }
    // Takes its argument by value, so clearing the symbol leaves the shared constants whole.
    static MicrophoneLook withoutSymbol(MicrophoneLook look)
    {
        look.symbol.clear();
        return look;
    }

    LookFixture f;
    ScriptedRecognisers recognisers;
    // Stands above host so that it is destroyed after host and the widgets that refer to it.
    SpeechDictation dictation;
    QWidget host;
    DictationPanel* panel = nullptr;
    QPlainTextEdit* editor = nullptr;
    DictationTextBox* box = nullptr;
    DictationFailedLine* failed = nullptr;
    int clears = 0;
};
} // namespace

TEST(DictationPanelTest, TheMicrophoneButtonFollowsTheStateAndTheUntrimmedText)
{
    // The three looks of a row belong to the three texts below, by index: empty, one space, one
    // letter. A single space already gives continueLook, because the text is not trimmed.
    const std::pair<State, std::array<MicrophoneLook, 3>> cases[] = {
        {State::idle(), {dictateLook, continueLook, continueLook}},
        {State::failed(QStringLiteral("non")), {dictateLook, continueLook, continueLook}},
        {State::starting(), {stopLook, stopLook, stopLook}},
        {State::listening(), {stopLook, stopLook, stopLook}},
    };
    const QString texts[] = {QString(), QStringLiteral(" "), QStringLiteral("x")};
    for (const auto& [state, looks] : cases) {
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(DictationPanel::microphoneLook(state, texts[i]), looks[i]) << texts[i].size();
            // Clearing needs an inactive state and a text that is not empty: idle with a space
            // shows the button, listening with "x" hides it.
            EXPECT_EQ(DictationPanel::showsClearButton(state, texts[i]), !state.isActive() && i > 0);
        }
    }
}

TEST(DictationPanelTest, StartingListeningAndStoppingDriveTheBarAndTheBox)
{
    PanelStand stand;
    stand.dictation.setLayout(SpeechDictation::Layout::sentences);
    int starting = 0;
    // Counts the panel's announcements of a start, to prove further down that the click which
    // stops adds none.
    QObject::connect(stand.panel, &DictationPanel::dictationStarting, [&starting] { ++starting; });
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(dictateLook));
    EXPECT_TRUE(stand.panel->clearButton()->isHidden());

    QTest::mouseClick(stand.panel->microphoneButton(), Qt::LeftButton);
    EXPECT_EQ(starting, 1);
    EXPECT_EQ(stand.dictation.state(), State::starting());
    EXPECT_FALSE(stand.panel->startingStatus()->isHidden());
    EXPECT_FALSE(stand.box->isHighlighted()) << "starting alone does not highlight";

    // The click left the dictation in its starting state; it moves on to listening only when the
    // scripted recogniser reports it.
    stand.recognisers.last->listen();
    stand.recognisers.last->hear(QStringLiteral("pas de vin"));
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(stopLook));
    EXPECT_FALSE(stand.panel->listeningStatus()->isHidden());
    EXPECT_TRUE(stand.panel->startingStatus()->isHidden());
    EXPECT_TRUE(stand.panel->clearButton()->isHidden()) << "no clearing while active";
    EXPECT_TRUE(stand.box->isHighlighted());

    // Only the beginning is compared with the words heard. The whole text is kept so that the
    // check after the stop can be exact.
    const QString heard = stand.dictation.text();
    EXPECT_TRUE(heard.startsWith(QStringLiteral("pas de vin")));
    QTest::mouseClick(stand.panel->microphoneButton(), Qt::LeftButton);
    EXPECT_EQ(stand.recognisers.last->stops, 1);
    EXPECT_EQ(stand.dictation.state(), State::idle());
    EXPECT_EQ(stand.dictation.text(), heard) << "the words heard stay";
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(continueLook));
    EXPECT_TRUE(stand.panel->listeningStatus()->isHidden());
    EXPECT_FALSE(stand.panel->clearButton()->isHidden());
    EXPECT_FALSE(stand.box->isHighlighted());
    EXPECT_EQ(starting, 1) << "stopping is no start";
}

TEST(DictationPanelTest, StoppingWhileStartingReturnsToIdle)
{
    PanelStand stand;
    // The recogniser is never told to listen, so the dictation stays in its starting state and the
    // second click cancels the start. With no text heard, the button returns to dictateLook.
    QTest::mouseClick(stand.panel->microphoneButton(), Qt::LeftButton);
    ASSERT_EQ(stand.dictation.state(), State::starting());
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(stopLook));
    QTest::mouseClick(stand.panel->microphoneButton(), Qt::LeftButton);
    EXPECT_EQ(stand.dictation.state(), State::idle());
    EXPECT_TRUE(stand.panel->startingStatus()->isHidden());
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(dictateLook));
}

TEST(DictationPanelTest, BusyDisablesTheMicrophoneButNotClearing)
{
    PanelStand stand;
    stand.dictation.setText(QStringLiteral("   "));
    stand.panel->setBusy(true);
    EXPECT_FALSE(stand.panel->microphoneButton()->isEnabled());
    ASSERT_FALSE(stand.panel->clearButton()->isHidden()) << "spaces are a text";
    EXPECT_TRUE(stand.panel->clearButton()->isEnabled());
    QTest::mouseClick(stand.panel->clearButton(), Qt::LeftButton);
    EXPECT_EQ(stand.clears, 1);
    EXPECT_EQ(stand.dictation.text(), QString());
    EXPECT_TRUE(stand.panel->clearButton()->isHidden());
    stand.panel->setBusy(false);
    EXPECT_TRUE(stand.panel->microphoneButton()->isEnabled());
}

TEST(DictationPanelTest, FocusHighlightsTheBox)
{
    PanelStand stand;
    stand.host.activateWindow();
    stand.editor->setFocus();
    QCoreApplication::processEvents();
    // The platform may not grant the focus, so the box is compared with what the editor reports.
    // The static calls below then cover the rule itself: either condition is enough.
    EXPECT_EQ(stand.box->isHighlighted(), stand.editor->hasFocus());
    EXPECT_TRUE(DictationTextBox::isHighlighted(true, false));
    EXPECT_TRUE(DictationTextBox::isHighlighted(false, true));
    EXPECT_FALSE(DictationTextBox::isHighlighted(false, false));
}

// Without a French model the real recogniser cannot start: the failed line says so, the button offers to
// try again, and typing still works.
TEST(DictationPanelTest, WithoutAFrenchModelTheFailedLineShowsAndTypingWorks)
{
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, QString());
    SpeechRecogniserModels models;
    // The stand receives its own recogniser here, so recognisers.make() is not called and
    // recognisers.last has no part in this test.
    PanelStand stand(
        std::make_unique<SpeechRecogniserSphinx>(models, defaults, std::make_unique<SpeechRecogniserMicrophone>()));
    EXPECT_TRUE(stand.failed->isHidden());

    QTest::mouseClick(stand.panel->microphoneButton(), Qt::LeftButton);
    // Runs the event loop for a moment, so that a failure reported later than the click has time
    // to arrive.
    QTest::qWait(50);
    // Compares the case alone, since a failed state also carries a message; that message is
    // checked through the failed line.
    ASSERT_EQ(stand.dictation.state().stateCase(), State::Case::failed);
    EXPECT_FALSE(stand.failed->isHidden());
    EXPECT_EQ(
        stand.failed->text(),
        QStringLiteral("La reconnaissance vocale en français n’est pas disponible sur cet appareil pour le moment."));
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(dictateLook));

    // The typed text reaches the dictation through the stand's connection, and a text that is not
    // empty turns the button from dictateLook to continueLook.
    stand.editor->setFocus();
    QTest::keyClicks(stand.editor, "Pas de vin");
    EXPECT_EQ(stand.dictation.text(), QStringLiteral("Pas de vin"));
    EXPECT_EQ(stand.shown(), PanelStand::withoutSymbol(continueLook));
}
