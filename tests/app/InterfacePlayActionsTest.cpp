/*
 * Checks the actions used while a loto is played: claims, intermission, closing a draw, next game,
 * prize giving, lighter program, prize editing and choice of the hall display. A call to ui()
 * either acts through the engine at once or answers with a notice, an error, a sheet or a
 * confirmation whose stored action does the work later. Tests therefore check the state twice,
 * after the question and after the action. playing() or playingWithAPrize() sets up the night,
 * then drawRun(h, first, count) draws consecutive numbers to reach the wanted moment.
 */
#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "PlayHelpers.h"

namespace
{
class InterfacePlayActionsTest : public CoordinatorFixture
{
protected:
    // Looked up again at each call, so the result moves on when a draw closes. Tests that follow
    // one particular draw keep the pointer.
    Target* goal() { return ctl().currentGame()->activeTarget(); }
    // The reference leads into the interface's current request and holds only until that request
    // is replaced or cleared. Copy the action when it must outlive it.
    const ConfirmationRequest& asked()
    {
        EXPECT_TRUE(ui().confirmation().has_value());
        return *ui().confirmation();
    }
    // playing(), with an empty prize on the first game's first draw goal, placed while it could still be.
    Prize* playingWithAPrize(int games)
    {
        h.makeNight(games);
        // The prize can be added only while the preparation is unlocked, so this comes before
        // presenter mode is on.
        ctl().setPreparationLocked(false);
        Prize* prize = ctl().addEmptyPrize(goal());
        defaults.setValue(QStringLiteral("presenterMode"), true);
        // The first call creates the interface, which reads the setting stored just above and so
        // starts in presenter mode. Swapping the two lines would leave it in admin mode.
        ui();
        ctl().endWelcome();
        return prize;
    }
    void finishCurrentGame()
    {
        // Writes the status directly, so a test reaches the end of a game without drawing its
        // numbers.
        ctl().currentGame()->setStatusRaw(rawText(GameStatus::finished));
        ctl().save();
    }
};
} // namespace

TEST_F(InterfacePlayActionsTest, AClaimTooEarlySaysHowManyNumbersAreMissing)
{
    playing();
    // One line takes five numbers: with 1 and 2 drawn, three are missing.
    drawRun(h, 1, 2);
    ui().startClaim();
    EXPECT_EQ(ui().information(),
              QStringLiteral("«\u00A01 ligne\u00A0» : encore 3 numéros à tirer avant une annonce."));
    // Draws 3 and 4, which leaves one number missing and brings the singular form of the notice.
    drawRun(h, 3, 2);
    ui().startClaim();
    EXPECT_EQ(ui().information(), QStringLiteral("«\u00A01 ligne\u00A0» : encore 1 numéro à tirer avant une annonce."));
    // The two early claims must not have opened a verification.
    EXPECT_EQ(goal()->claimInProgress(), nullptr);

    drawRun(h, 5, 1);
    ui().startClaim();
    Claim* open = goal()->claimInProgress();
    ASSERT_NE(open, nullptr);
    // Clears earlier notices, so that an empty one below proves the second call added none.
    ui().dismissNotice();
    ui().startClaim(); // the verification already open comes back, without a notice
    EXPECT_EQ(goal()->claimInProgress(), open);
    EXPECT_EQ(ui().information(), std::nullopt);
    EXPECT_EQ(ui().errorMessage(), std::nullopt);
}

TEST_F(InterfacePlayActionsTest, AClaimBeforeTheGameStartedIsTheEnginesRefusal)
{
    playing();
    // With no number drawn yet, the interface does not count what is missing: the engine's refusal
    // is shown as an error and reported once.
    ui().startClaim();
    EXPECT_TRUE(ui().errorMessage().has_value());
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].event, QStringLiteral("erreur"));
}

TEST_F(InterfacePlayActionsTest, TheIntermissionTogglesAndIsRefusedDuringAClaim)
{
    playing();
    EXPECT_FALSE(ui().inIntermission());
    ui().toggleIntermission();
    EXPECT_TRUE(ui().inIntermission());
    ui().toggleIntermission();
    drawRun(h, 1, 5);
    ui().startClaim();
    // The open verification blocks the intermission, which stays off, and the reason is shown as
    // an error.
    ui().toggleIntermission();
    EXPECT_FALSE(ui().inIntermission());
    EXPECT_EQ(ui().errorMessage(), LotoError(LotoError::verificationInProgress).message());
}

TEST_F(InterfacePlayActionsTest, ClosingADrawWithoutWinnerAsksToSkipIt)
{
    playing();
    drawRun(h, 1, 5);
    // Kept because goal() returns another draw once this one is skipped.
    Target* line = goal();
    ui().closeOrSkipDraw();
    const ConfirmationRequest& request = asked();
    EXPECT_EQ(request.title, QStringLiteral("Passer le tirage sans gagnant ?"));
    EXPECT_EQ(
        request.message,
        QStringLiteral("Le tirage «\u00A01 ligne\u00A0» sera clôturé sans gagnant et son lot ne sera pas attribué. Les "
                       "numéros sortis restent sortis."));
    EXPECT_EQ(request.button, QStringLiteral("Passer le tirage sans gagnant"));
    EXPECT_TRUE(request.destructive);
    // Asking alone changes nothing; the draw is skipped only by the action below.
    EXPECT_NE(line->status(), TargetStatus::skipped);
    request.action();
    EXPECT_EQ(line->status(), TargetStatus::skipped);

    // Numbers 6 to 10 bring the total to ten, enough for two lines.
    drawRun(h, 6, 5); // the two lines
    validateWinner(h, QStringLiteral("Anne"));
    Target* twoLines = goal();
    // This draw has a winner, so the same call closes it at once and asks nothing.
    ui().closeOrSkipDraw();
    EXPECT_EQ(twoLines->status(), TargetStatus::closed);
}

TEST_F(InterfacePlayActionsTest, ALateAnswerSkipsNoOtherDrawThanTheOneItNamed)
{
    playing();
    drawRun(h, 1, 5);
    ui().closeOrSkipDraw();
    // Copied, as the answer is given only after the draw it names has been closed by other means.
    const std::function<void()> stale = asked().action;
    validateWinner(h, QStringLiteral("Anne"));
    ctl().closeTarget(false); // the line closed meanwhile, with its winner
    Target* twoLines = goal();
    // The action is bound to the draw named in the question, not to the active one. Without that,
    // this late answer would skip the two lines.
    stale();
    EXPECT_NE(twoLines->status(), TargetStatus::skipped);
    EXPECT_EQ(goal(), twoLines);
}

TEST_F(InterfacePlayActionsTest, TheNextGameAsksForAnUpcomingGameAndNamesTheNextOne)
{
    playing(2);
    ui().goToNextGame();
    const ConfirmationRequest& request = asked();
    EXPECT_EQ(request.title, QStringLiteral("Ne pas jouer la partie 1 · jeu 1 ?"));
    EXPECT_EQ(request.message,
              QStringLiteral(
                  "La partie 1 · jeu 1 sera marquée «\u00A0non jouée\u00A0» dans l’historique et la soirée passe à la "
                  "partie 2 · jeu 1. Ses lots restent enregistrés."));
    EXPECT_EQ(request.button, QStringLiteral("Passer à la partie 2 · jeu 1"));
    EXPECT_FALSE(request.destructive);
    // Taken before the action, which makes another game the current one.
    const Game* first = ctl().currentGame();
    request.action();
    EXPECT_EQ(first->status(), GameStatus::notPlayed);

    // Game 2 is now current and has no successor, so the button speaks of a new game instead of
    // naming one.
    ui().goToNextGame(); // the last game: a new one would follow
    EXPECT_EQ(asked().button, QStringLiteral("Passer à une nouvelle partie"));
    EXPECT_TRUE(asked().message.endsWith(QStringLiteral("passe à une nouvelle partie. Ses lots restent enregistrés.")));
}

TEST_F(InterfacePlayActionsTest, TheNextGameOpensItsSheetInPlayAndAdvancesAfterTheEnd)
{
    playing(2);
    // One number is enough to put the game in play; the call then opens the sheet instead of
    // asking whether to leave the game unplayed.
    drawRun(h, 1, 1);
    ui().goToNextGame();
    EXPECT_EQ(ui().activeSheet(), AdminSheet::nextGame);
    ui().setActiveSheet(std::nullopt);
    const Game* first = ctl().currentGame();
    // A finished game has nothing left to lose, so the next call advances without a sheet or a
    // question.
    finishCurrentGame();
    ui().goToNextGame();
    EXPECT_EQ(ui().confirmation(), std::nullopt);
    EXPECT_NE(ctl().currentGame(), first);
}

TEST_F(InterfacePlayActionsTest, TheNextGameOnTheWelcomeScreen)
{
    defaults.setValue(QStringLiteral("presenterMode"), true);
    h.makeNight();
    // In presenter mode, leaving the welcome screen means starting for real, so the sheet opens
    // and the welcome stays until a choice is made there.
    ui().goToNextGame();
    EXPECT_EQ(ui().activeSheet(), AdminSheet::realStart);
    EXPECT_TRUE(ctl().showsWelcome());
    // In admin mode the same call simply ends the welcome screen.
    ui().setPresenterMode(false);
    ui().goToNextGame();
    EXPECT_FALSE(ctl().showsWelcome());
}

TEST_F(InterfacePlayActionsTest, PrizeGivingWaitsForTheEndInPresenterModeAndIsForcedInAdminMode)
{
    playingWithAPrize(2);
    GameNight* night = ctl().night();
    // The intermission is tested first: its notice is the one shown, although unfinished games
    // would also stop the request.
    ctl().toggleIntermission();
    ui().goToPrizeGiving();
    EXPECT_EQ(ui().information(),
              QStringLiteral("Pendant l’entracte : reprenez le loto avant d’aller à la remise des lots."));
    ctl().toggleIntermission();
    // Games remain to be played, and presenter mode offers no way to force the end: a notice, no
    // question.
    ui().goToPrizeGiving();
    EXPECT_EQ(ui().information(), QStringLiteral("La remise des lots s’ouvre une fois toutes les parties terminées."));
    EXPECT_EQ(ui().confirmation(), std::nullopt);

    drawRun(h, 1, 5);
    // Anne wins the first draw, which holds the prize placed during the setup; this is the 1
    // counted in the message below.
    validateWinner(h, QStringLiteral("Anne"));
    // Admin mode turns the refusal seen above into a destructive question.
    ui().setPresenterMode(false);
    ui().goToPrizeGiving();
    EXPECT_EQ(asked().title, QStringLiteral("Forcer la remise des lots ?"));
    EXPECT_EQ(
        asked().message,
        QStringLiteral("Le loto n’est pas fini : la partie en cours s’arrête et les tirages restants ne seront "
                       "pas joués. Plus aucun tirage ne sera possible. Les 1 lot gagné restent dans le palmarès ; "
                       "leurs produits ne seront pas repris par la prochaine soirée. Le loto ne pourra plus être "
                       "rouvert."));
    EXPECT_EQ(asked().button, QStringLiteral("Aller à la remise des lots"));
    EXPECT_TRUE(asked().destructive);
    // The loto goes on as long as the question has not been answered.
    EXPECT_EQ(night->status(), GameNightStatus::running);
}

TEST_F(InterfacePlayActionsTest, PrizeGivingAfterTheLastGameWithoutWinners)
{
    playing();
    // With its only game finished, the loto has nothing to cut short, so the title no longer
    // speaks of forcing.
    finishCurrentGame();
    ui().goToPrizeGiving();
    EXPECT_EQ(asked().title, QStringLiteral("Passer à la remise des lots ?"));
    // No winner was recorded, so the sentence about won prizes is left out.
    EXPECT_EQ(asked().message,
              QStringLiteral("Plus aucun tirage ne sera possible. Le loto ne pourra plus être rouvert."));
}

TEST_F(InterfacePlayActionsTest, TheEndDocumentsAreSavedOnceTheLotoIsClosedEvenAfterARefusal)
{
    GameNight* night = playing();
    TempFolder documents;
    // Sends the documents to a temporary folder, so the test writes nothing in the default one.
    ui().setDocumentsFolder(documents.path());
    drawRun(h, 1, 1); // a real number: the loto has end documents
    finishCurrentGame();
    ui().goToPrizeGiving();
    // Copied because it is run twice, the second time on a loto that is already closed.
    const std::function<void()> confirmed = asked().action;
    confirmed();
    EXPECT_EQ(night->status(), GameNightStatus::closed);
    const std::optional<LotoFolder> folder = ui().existingLotoFolder(*night);
    ASSERT_TRUE(folder.has_value());
    const QString recap = QDir(folder->folder).filePath(DocumentsFolder::documentFileName(*night, ExportKind::summary));
    EXPECT_TRUE(QFileInfo::exists(recap)) << recap.toStdString();

    // With the file gone, its return can only come from the second run.
    ASSERT_TRUE(QFile::remove(recap));
    confirmed(); // already closed: the engine refuses, the documents are written again
    EXPECT_TRUE(ui().errorMessage().has_value());
    EXPECT_TRUE(QFileInfo::exists(recap));
}

TEST_F(InterfacePlayActionsTest, TheLighterProgramSaysWhatIsLeftOnlyWhenSomethingChanged)
{
    playing(4);
    finishCurrentGame();
    std::vector<QUuid> later;
    // The ids are collected before the first change, because the program is then reduced step by
    // step.
    for (const Game* game : ctl().lighterProgramGames()) {
        later.push_back(game->id());
    }
    // Four games less the finished one.
    ASSERT_EQ(later.size(), 3u);
    ui().setActiveSheet(AdminSheet::lighterProgram);
    // The list names the games to keep, not those to remove: two of the three stay, and the notice
    // says 2.
    ui().applyLighterProgram({later[0], later[1]});
    EXPECT_EQ(ui().activeSheet(), std::nullopt);
    EXPECT_EQ(ui().information(), QStringLiteral("Programme mis à jour : 2 jeux à jouer."));
    ui().applyLighterProgram({later[0]});
    EXPECT_EQ(ui().information(), QStringLiteral("Programme mis à jour : 1 jeu à jouer."));
    // An empty list is a valid choice: it leaves no game to play, and the notice points to the
    // prize giving.
    ui().applyLighterProgram({});
    EXPECT_EQ(ui().information(), QStringLiteral("Plus aucun jeu à jouer : vous pouvez aller à la remise des lots."));
    // Dismissed so that the next check can see whether a new notice appears. The same empty list
    // changes nothing, so there is none.
    ui().dismissNotice();
    ui().applyLighterProgram({});
    EXPECT_EQ(ui().information(), std::nullopt);
}

TEST_F(InterfacePlayActionsTest, EditingAPrizeOfAClosedDrawOpensTheEditorWithForceOnceConfirmed)
{
    Prize* prize = playingWithAPrize(1);
    Target* line = goal();
    // Only asks; the editor stays closed until the action runs.
    ui().confirmClosedPrizeEdit(prize, line);
    EXPECT_EQ(asked().title, QStringLiteral("Modifier quand même ?"));
    EXPECT_EQ(
        asked().message,
        QStringLiteral("Le tirage «\u00A01 ligne\u00A0» est clôturé : ses lots sont verrouillés. La modification sera "
                       "journalisée."));
    EXPECT_EQ(asked().button, QStringLiteral("Modifier quand même"));
    EXPECT_EQ(ui().prizeEditing(), std::nullopt);
    asked().action();
    ASSERT_TRUE(ui().prizeEditing().has_value());
    EXPECT_EQ(ui().prizeEditing()->prize, prize);
    EXPECT_EQ(ui().prizeEditing()->target, line);
    // The confirmation is carried to the editor as force, since the prizes of a closed draw are
    // locked.
    EXPECT_TRUE(ui().prizeEditing()->force);

    // Emptied so that the value found below must come from the second request.
    ui().setPrizeEditing(std::nullopt);
    // A null prize is passed on as it is, and the editor then opens for a new prize in that draw.
    ui().confirmClosedPrizeEdit(nullptr, line); // a new prize in the closed draw
    asked().action();
    ASSERT_TRUE(ui().prizeEditing().has_value());
    EXPECT_EQ(ui().prizeEditing()->prize, nullptr);
}

TEST_F(InterfacePlayActionsTest, TheHallDisplayIsStoredInTheLotoAndChosenWithOrWithoutOne)
{
    // The display manager moves an open hall window to its preference; its own tests place the window.
    const qint64 revision = ctl().revision();
    // No night exists yet: the choice still reaches the display manager and raises the revision by
    // exactly one.
    ui().setPublicScreenName(QStringLiteral("HDMI-1"));
    EXPECT_EQ(ctl().revision(), revision + 1);
    EXPECT_EQ(screens.preference(), QStringLiteral("HDMI-1"));
    GameNight* night = h.makeNight();
    // With a night, the name is kept in the loto and also given to the display manager.
    ui().setPublicScreenName(QStringLiteral("HDMI-2"));
    EXPECT_EQ(night->publicScreenName(), QStringLiteral("HDMI-2"));
    EXPECT_EQ(screens.preference(), QStringLiteral("HDMI-2"));
    // An absent name clears both places, so no earlier choice remains in either.
    ui().setPublicScreenName(std::nullopt);
    EXPECT_EQ(night->publicScreenName(), std::nullopt);
    EXPECT_EQ(screens.preference(), std::nullopt);
}
