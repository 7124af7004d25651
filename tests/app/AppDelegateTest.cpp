/*
 * Checks what happens between a request to quit and the end of the run: which question is asked,
 * what each answer leads to, and what is left in the settings. A test first brings the engine to a
 * state, then calls delegate(), asks to quit and answers through the scripted prompts. The outcome
 * shows in two counters, terminations and documentSaves, and in the sessionOpen setting, which a
 * completed quit turns to false. With a game in progress the game question comes first, and the
 * documents question follows only if saving them fails.
 */
#include "app/AppDelegate.h"

#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/StepNavigator.h"
#include "hall/ScreenManager.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>
#include <memory>

#include "EngineHarness.h"
#include "PlayHelpers.h"
#include "ScriptedPrompts.h"

namespace
{
const QString gameQuestion = QStringLiteral("Une partie est en cours");
const QString documentsQuestion = QStringLiteral("Les documents du loto n’ont pas été enregistrés");

// The quit rules over the real engine, with scripted answers and end documents that write one file into the
// loto's folder, or fail the way a file sitting where that folder goes makes them fail.
class AppDelegateTest : public ::testing::Test
{
protected:
    // Starts as a running application would, with the session marked open, so that a test can tell
    // a quit that cleared the mark from one that was abandoned.
    AppDelegateTest() { defaults.setValue(QStringLiteral("sessionOpen"), true); }

    // Built once the engine holds what the test needs; presenter mode as asked.
    AppDelegate& delegate(bool presenterMode = true)
    {
        // The mode goes into the settings before the interface and the navigator are built over
        // them. Each call rebuilds all three objects, which lets one test go through several
        // quits.
        defaults.setValue(QStringLiteral("presenterMode"), presenterMode);
        m_interface = std::make_unique<Interface>(h.engine(), screens, defaults, h.scheduler(), prompts);
        m_delegate = std::make_unique<AppDelegate>(prompts, defaults, [this] { ++terminations; });
        m_navigator = std::make_unique<StepNavigator>(h.engine(), defaults);
        m_delegate->setTargets({&h.engine(), m_interface.get(), m_navigator.get(), [this](GameNight& night) {
                                    return saveEndDocuments(night);
                                }});
        return *m_delegate;
    }

    // Counts attempts, including those that fail. If a plain file has the folder's name, mkpath()
    // fails, the PDF is not opened, and the interface receives the error message that the tests
    // look for.
    bool saveEndDocuments(GameNight& night)
    {
        ++documentSaves;
        const QString folder = documents.filePath(night.id().toString(QUuid::WithoutBraces));
        QFile file(folder + QStringLiteral("/Récapitulatif.pdf"));
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) {
            m_interface->setErrorMessage(QStringLiteral("Échec de l’enregistrement : ") + file.errorString());
            return false;
        }
        return true;
    }

    // A file where the loto's documents folder goes: its creation fails.
    void blockDocumentsFolder(const GameNight& night)
    {
        // Opening for writing creates an empty file named after the night's id, the very path the
        // saver passes to mkpath().
        QFile blocker(documents.filePath(night.id().toString(QUuid::WithoutBraces)));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    bool sessionOpen() const { return defaults.boolValue(QStringLiteral("sessionOpen")); }

    // The count given here is the one the quit question must quote: 37 leads to "37 numéros
    // sortis".
    GameNight* nightWithGameInProgress(qint64 drawn)
    {
        GameNight* night = startNight(h);
        drawRun(h, 1, drawn);
        return night;
    }

    EngineHarness h;
    ScreenManager screens{h.scheduler()};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    TempFolder documents;
    ScriptedPrompts prompts;
    int terminations = 0;
    int documentSaves = 0;
    // The delegate holds plain pointers to the interface and the navigator, so it is declared
    // after them and destroyed before them.
    std::unique_ptr<Interface> m_interface;
    std::unique_ptr<StepNavigator> m_navigator;
    std::unique_ptr<AppDelegate> m_delegate;
};
} // namespace

TEST_F(AppDelegateTest, WithoutALotoTheRunEndsAtOnce)
{
    delegate().requestQuit();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(terminations, 1);
    // The saver takes a night by reference; with no night open there is nothing to pass, and it is
    // not called.
    EXPECT_EQ(documentSaves, 0);
    EXPECT_FALSE(sessionOpen());
}

TEST_F(AppDelegateTest, ALotoInPreparationEndsWithoutAQuestion)
{
    h.makeNight();
    delegate().requestQuit();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(documentSaves, 1); // the saver itself writes nothing before a real draw
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(sessionOpen());
}

TEST_F(AppDelegateTest, AGameInProgressAsksWithItsLabelAndCount)
{
    nightWithGameInProgress(37);
    delegate().requestQuit();
    ASSERT_EQ(prompts.asked.size(), 1u);
    const Alert& alert = prompts.asked[0];
    EXPECT_EQ(alert.message, gameQuestion);
    EXPECT_EQ(alert.informativeText,
              h.engine().currentGame()->label() +
                  QStringLiteral(", 37 numéros sortis. Tout est enregistré : à la relance, vous retrouverez la "
                                 "même partie, la même grille et le même journal."));
    EXPECT_EQ(alert.buttons, (QStringList{QStringLiteral("Continuer la partie"), QStringLiteral("Quitter")}));
    EXPECT_EQ(alert.defaultButton, 0);
    EXPECT_EQ(alert.destructiveButton, 1);
    // Asking is not quitting: requestQuit() returns with the question open, and nothing is saved
    // or ended until an answer comes.
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(documentSaves, 0);

    const std::unique_ptr<QMessageBox> box = MessageBoxPrompts::makeBox(alert);
    box->resize(box->sizeHint());
}

TEST_F(AppDelegateTest, ARehearsalInProgressSaysItWillNotBeKept)
{
    startNight(h);
    // Unlocking the preparation before the draws makes this game a rehearsal. The assertion below
    // confirms it, since the wording of the question depends on it.
    h.engine().setPreparationLocked(false);
    drawRun(h, 1, 3);
    ASSERT_TRUE(h.engine().rehearsalRunning());
    delegate(false).requestQuit();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].message, gameQuestion);
    EXPECT_EQ(prompts.asked[0].informativeText,
              h.engine().currentGame()->label() +
                  QStringLiteral(", 3 numéros sortis. C’est une répétition : elle ne sera pas conservée, et le loto "
                                 "reprendra au début à la relance."));
    EXPECT_EQ(terminations, 0);
}

TEST_F(AppDelegateTest, ContinuingTheGameChangesNothing)
{
    nightWithGameInProgress(3);
    delegate().requestQuit();
    prompts.choose(QStringLiteral("Continuer la partie"));
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(documentSaves, 0);
    // The mark must survive an abandoned quit: if it were cleared here, a crash later in the game
    // would look like a normal end at the next launch.
    EXPECT_TRUE(sessionOpen());
    EXPECT_TRUE(h.engine().gameInProgress());
}

TEST_F(AppDelegateTest, QuittingTheGameWritesTheDocumentsFirst)
{
    const GameNight* night = nightWithGameInProgress(3);
    delegate().requestQuit();
    prompts.choose(QStringLiteral("Quitter"));
    EXPECT_EQ(documentSaves, 1);
    // The path checked is the loto's folder, which the saver creates just before it opens the PDF
    // inside it.
    EXPECT_TRUE(QFileInfo::exists(documents.filePath(night->id().toString(QUuid::WithoutBraces))));
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(sessionOpen());
}

TEST_F(AppDelegateTest, FailedEndDocumentsByAnswer)
{
    // One round of the table: the starting state, the answer to the documents question, and how
    // many times the run must then have ended.
    struct Case
    {
        bool gameInProgress;
        QString answer;
        int terminations;
    };
    const std::vector<Case> cases{
        {false, QStringLiteral("Annuler"), 0},
        {false, QStringLiteral("Quitter quand même"), 1},
        {true, QStringLiteral("Annuler"), 0},
        {true, QStringLiteral("Quitter quand même"), 1},
    };
    for (const Case& c : cases) {
        const std::string name = (c.gameInProgress ? "game, " : "preparation, ") + c.answer.toStdString();
        // Each round needs its own starting state. The engine is restarted, and the counter and
        // the list of questions are cleared further down, because the fixture is shared by all
        // four rounds.
        h.restart();
        GameNight* night = c.gameInProgress ? nightWithGameInProgress(6) : h.makeNight();
        // Must come before the quit: the saver runs during it and has to find the folder's name
        // already taken.
        blockDocumentsFolder(*night);
        terminations = 0;
        prompts.asked.clear();
        AppDelegate& quit = delegate();
        quit.requestQuit();
        // With a game there are two questions in a row. "Quitter" answers the first and sets off
        // the saving, whose failure raises the second; without a game the documents question comes
        // directly.
        if (c.gameInProgress) {
            prompts.choose(QStringLiteral("Quitter"));
        }
        ASSERT_TRUE(prompts.hasOpenQuestion()) << name;
        // back() is the documents question in both cases: the second of two with a game, the sole
        // one without. A copy is kept because answering may change the list it sits in.
        const Alert alert = prompts.asked.back();
        EXPECT_EQ(alert.message, documentsQuestion);
        EXPECT_EQ(alert.informativeText,
                  QStringLiteral("Le récapitulatif et le journal n’ont pas pu être enregistrés dans le dossier du "
                                 "loto. Le loto reste dans l’application."));
        EXPECT_EQ(alert.buttons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Quitter quand même")}));
        EXPECT_EQ(alert.defaultButton, 0);
        prompts.choose(c.answer);
        EXPECT_EQ(terminations, c.terminations) << name;
        EXPECT_TRUE(m_interface->errorMessage()->startsWith(QStringLiteral("Échec de l’enregistrement : "))) << name;
        // Whatever the answer, the failed save must leave the same night open in the engine.
        EXPECT_EQ(h.engine().night(), night) << name;
        if (!c.gameInProgress && c.terminations == 0) {
            const std::unique_ptr<QMessageBox> box = MessageBoxPrompts::makeBox(alert);
            box->resize(box->sizeHint());
        }
    }
}

TEST_F(AppDelegateTest, AClosedLotoQuitInAdminModeOpensTheNightStepNextTime)
{
    nightWithGameInProgress(5);
    h.engine().closeNight();
    // The loto is closed, so no game question stands in the way and the run ends on the first
    // request, even after five draws.
    delegate(false).requestQuit();
    EXPECT_EQ(terminations, 1);
    // A new navigator over the same settings stands for the next launch. In admin mode the quit
    // must have stored the night step; the presenter mode test below expects the end step from the
    // same preparation.
    EXPECT_EQ(StepNavigator(h.engine(), defaults).step(), GameNightStep::night);
}

TEST_F(AppDelegateTest, AClosedLotoQuitInPresenterModeKeepsItsStep)
{
    nightWithGameInProgress(5);
    h.engine().closeNight();
    delegate(true).requestQuit();
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(StepNavigator(h.engine(), defaults).step(), GameNightStep::end);
}

TEST_F(AppDelegateTest, AQuitAskedWhileTheQuestionIsUpAsksNothingMore)
{
    nightWithGameInProgress(2);
    AppDelegate& quit = delegate();
    quit.requestQuit();
    // The second request comes while the first question is unanswered and must not stack another
    // one. Once it is answered, isAsking() turns false and a new request asks again, giving two
    // questions in all.
    quit.requestQuit();
    EXPECT_EQ(prompts.asked.size(), 1u);
    prompts.choose(QStringLiteral("Continuer la partie"));
    EXPECT_FALSE(quit.isAsking());
    quit.requestQuit();
    EXPECT_EQ(prompts.asked.size(), 2u);
}

TEST_F(AppDelegateTest, TheSystemsEndAsksNothingAndStillWritesTheDocuments)
{
    nightWithGameInProgress(4);
    // Same state as a quit that would ask about the game, but this path goes straight to saving,
    // clearing the mark and ending.
    delegate().quitWithoutQuestions();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(documentSaves, 1);
    EXPECT_EQ(terminations, 1);
    EXPECT_FALSE(sessionOpen());
}

TEST_F(AppDelegateTest, AnAnswerAfterTheEngineWentEndsTheRun)
{
    nightWithGameInProgress(2);
    AppDelegate& quit = delegate();
    // Empty targets stand for an engine that is already gone. The delegate must cope with null
    // pointers and end the run without asking about a game it can no longer look up.
    quit.setTargets({});
    quit.requestQuit();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(terminations, 1);
}
