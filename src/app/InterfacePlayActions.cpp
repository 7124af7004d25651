// The actions that change the course of the evening: claims, closing draws, intermissions, the next game, the
// lighter program, the prize giving, editing a closed prize and the hall window's display.

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Quoted.h"
#include "model/Target.h"

namespace
{
// Returns the game's name with its French article, so the result fits unchanged after « passe à »
// and « Passer à ». A null game reads « une nouvelle partie ».
QString nextGamePhrase(const Game* next)
{
    return next ? QStringLiteral("la ") + next->labelInSentence() : QStringLiteral("une nouvelle partie");
}

// Only a count of exactly 1 gives no suffix, so 0 would read as a plural; both callers ask only
// for counts above zero.
QString plural(qint64 count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

// Null stands for two cases, no current game and a game without an active target, so callers need
// a single test.
Target* activeGoal(const GameNightController& ctl)
{
    const Game* game = ctl.currentGame();
    return game ? game->activeTarget() : nullptr;
}

// Counts prizes, not claims: a target with three prizes and one validated claim adds three. Prizes
// without a target are left out, and a null night gives 0.
qint64 wonPrizeCount(const GameNight* night)
{
    if (!night) {
        return 0;
    }
    const std::vector<Prize*> prizes = allPrizes(night->sortedGames());
    return std::count_if(prizes.begin(), prizes.end(), [](const Prize* prize) {
        return prize->target() && !prize->target()->validatedClaims().empty();
    });
}

// The records again by their identifiers when the confirmation is answered: they may have gone meanwhile.
Target* findTarget(const GameNight* night, const QUuid& id)
{
    // A null night is replaced by an empty list, so the search ends in null without a separate
    // test.
    for (const Game* game : night ? night->sortedGames() : std::vector<Game*>{}) {
        for (Target* goal : game->targets()) {
            if (goal->id() == id) {
                return goal;
            }
        }
    }
    return nullptr;
}

// Looks only among the given target's own prizes, so a prize that has since left this target
// counts as gone. The target must not be null.
Prize* findPrize(const Target* goal, const QUuid& id)
{
    for (Prize* prize : goal->prizes()) {
        if (prize->id() == id) {
            return prize;
        }
    }
    return nullptr;
}
} // namespace

// Refuses with a notice only when numbers are known to be missing. With a claim already open, or
// with nothing left to count, the request goes on to the controller, which has the last word.
void Interface::startClaim()
{
    const Target* goal = activeGoal(m_ctl);
    const bool alreadyOpen = goal && goal->claimInProgress();
    if (!alreadyOpen && goal && m_ctl.gameInProgress() && !m_ctl.canClaim()) {
        const qint64 missing = m_ctl.remainingDraws(goal);
        // With 2 numbers missing the notice reads « encore 2 numéros à tirer ». When canClaim() is
        // false for another reason, the count is not above zero and no notice is given here.
        if (missing > 0) {
            notify(quoted(label(goal->kind())) + QStringLiteral(" : encore ") + QString::number(missing) +
                   QStringLiteral(" numéro") + plural(missing) + QStringLiteral(" à tirer avant une annonce."));
            return;
        }
    }
    // The automatic draw stops before the claim opens, so that no number follows during the check.
    // The refusal above returns earlier and leaves it running.
    stopAutoDraw(QStringLiteral("vérification en cours."));
    performReturning([this] { return m_ctl.startClaim(); });
}

// One command for two endings: a draw with a validated claim is closed at once, while one without
// goes through confirmSkipDraw(), because its prize would not be awarded.
void Interface::closeOrSkipDraw()
{
    const Target* goal = activeGoal(m_ctl);
    if (!goal) {
        return;
    }
    if (goal->validatedClaims().empty()) {
        confirmSkipDraw(*goal);
        return;
    }
    perform([this] { m_ctl.closeTarget(false); });
}

// The reference serves only to build the texts. The stored action keeps the identifier instead,
// because it runs after this call has returned, when the target may no longer exist.
void Interface::confirmSkipDraw(const Target& goal)
{
    ConfirmationRequest request;
    request.title = QStringLiteral("Passer le tirage sans gagnant ?");
    request.message = QStringLiteral("Le tirage ") + quoted(label(goal.kind())) +
                      QStringLiteral(" sera clôturé sans gagnant et son lot ne sera pas attribué. Les numéros "
                                     "sortis restent sortis.");
    request.button = QStringLiteral("Passer le tirage sans gagnant");
    request.destructive = true;
    // Only the draw the question named: once another one is in play, the answer skips nothing.
    request.action = guarded([goalID = goal.id()](Interface& ui) {
        const Target* active = activeGoal(ui.m_ctl);
        if (active && active->id() == goalID) {
            ui.perform([&ui] { ui.m_ctl.closeTarget(true); });
        }
    });
    setConfirmation(request);
}

void Interface::toggleIntermission()
{
    performStoppingAutoDraw([this] { m_ctl.toggleIntermission(); });
}

bool Interface::inIntermission() const
{
    const GameNight* night = m_ctl.night();
    return night && night->inIntermission();
}

void Interface::goToNextGame()
{
    const Game* game = m_ctl.currentGame();
    if (!game) {
        return;
    }
    // The welcome screen is tested before the game's status: behind it the current game can still
    // be upcoming, and the switch below would then ask whether to skip it instead of starting it.
    if (m_ctl.showsWelcome()) {
        // The real-start sheet stands between the presenter and the first real game. In admin
        // mode, or once the real loto has started, the welcome screen ends directly.
        if (m_presenterMode && m_ctl.realLotoPlayable() && !m_ctl.realLotoStarted()) {
            stopAutoDraw();
            setActiveSheet(AdminSheet::realStart);
            return;
        }
        performReturning([this] { return m_ctl.advanceGame(false); });
        return;
    }
    // Stopped before the sheet or the question appears, so numbers do not keep coming while the
    // operator decides. Nothing here restarts it if the operator cancels.
    stopAutoDraw();
    switch (game->status()) {
    case GameStatus::inProgress:
        setActiveSheet(AdminSheet::nextGame);
        return;
    case GameStatus::upcoming:
        confirmSkipGame(*game);
        return;
    // A game that is over or was set aside loses nothing by moving on, so no confirmation is
    // asked.
    case GameStatus::finished:
    case GameStatus::notPlayed:
        performReturning([this] { return m_ctl.advanceGame(false); });
        return;
    }
}

// The label and the next game's phrase are taken as text when the question is asked. The phrase
// serves both the message and the button, for example « Passer à une nouvelle partie » when there
// is no next game.
void Interface::confirmSkipGame(const Game& game)
{
    const QString current = game.labelInSentence();
    const QString next = nextGamePhrase(m_ctl.nextGame());
    ConfirmationRequest request;
    request.title = QStringLiteral("Ne pas jouer la ") + current + QStringLiteral(" ?");
    request.message = QStringLiteral("La ") + current +
                      QStringLiteral(" sera marquée «\u00A0non jouée\u00A0» dans l’historique et la soirée passe à ") +
                      next + QStringLiteral(". Ses lots restent enregistrés.");
    request.button = QStringLiteral("Passer à ") + next;
    request.action = guarded([](Interface& ui) { ui.performReturning([&ui] { return ui.m_ctl.advanceGame(false); }); });
    setConfirmation(request);
}

// The two refusals come first, then the question. An intermission blocks both modes; an unfinished
// program blocks only presenter mode, so a question titled « Forcer… » is seen in admin mode
// alone.
void Interface::goToPrizeGiving()
{
    if (inIntermission()) {
        notify(QStringLiteral("Pendant l’entracte : reprenez le loto avant d’aller à la remise des lots."));
        return;
    }
    const bool over = m_ctl.programOver();
    // In admin mode the prize giving can be forced before the end.
    if (!over && m_presenterMode) {
        notify(QStringLiteral("La remise des lots s’ouvre une fois toutes les parties terminées."));
        return;
    }
    const qint64 won = wonPrizeCount(m_ctl.night());
    QString message;
    if (!over) {
        message = QStringLiteral("Le loto n’est pas fini : la partie en cours s’arrête et les tirages restants ne "
                                 "seront pas joués. ");
    }
    message += QStringLiteral("Plus aucun tirage ne sera possible.");
    // Without a won prize this sentence is dropped. With 3 it begins « Les 3 lots gagnés restent
    // dans le palmarès ».
    if (won > 0) {
        message += QStringLiteral(" Les ") + QString::number(won) + QStringLiteral(" lot") + plural(won) +
                   QStringLiteral(" gagné") + plural(won) +
                   QStringLiteral(" restent dans le palmarès ; leurs produits ne seront pas repris par la prochaine "
                                  "soirée.");
    }
    message += QStringLiteral(" Le loto ne pourra plus être rouvert.");
    ConfirmationRequest request;
    request.title =
        over ? QStringLiteral("Passer à la remise des lots ?") : QStringLiteral("Forcer la remise des lots ?");
    request.message = message;
    request.button = QStringLiteral("Aller à la remise des lots");
    request.destructive = true;
    request.action = guarded([](Interface& ui) { ui.endLotoConfirmed(); });
    setConfirmation(request);
}

void Interface::endLotoConfirmed()
{
    GameNight* night = m_ctl.night();
    if (!night) {
        return;
    }
    // Whether the closing succeeded is read from the night's status afterwards, not from
    // perform().
    perform([this] { m_ctl.closeNight(); });
    // Also after a refusal: a loto closed before still gets its end documents.
    if (night->status() == GameNightStatus::closed) {
        saveEndDocuments(*night);
    }
}

// Games of the lighter program that are already played or set aside are not counted, so the result
// is what is still to come.
qint64 Interface::upcomingLighterGames() const
{
    const std::vector<Game*> games = m_ctl.lighterProgramGames();
    return std::count_if(games.begin(), games.end(), [](const Game* g) { return g->status() == GameStatus::upcoming; });
}

void Interface::applyLighterProgram(const std::set<QUuid>& keep)
{
    setActiveSheet(std::nullopt);
    // The count before and after tells whether the change took effect: from 5 to 3 gives « 3 jeux
    // à jouer », from 5 to 0 suggests the prize giving, and an equal count gives no notice.
    const qint64 before = upcomingLighterGames();
    perform([this, &keep] { m_ctl.setLightenedProgram(keep); });
    const qint64 after = upcomingLighterGames();
    if (after == before) {
        return;
    }
    if (after > 0) {
        notify(QStringLiteral("Programme mis à jour : ") + QString::number(after) +
               (after < 2 ? QStringLiteral(" jeu") : QStringLiteral(" jeux")) + QStringLiteral(" à jouer."));
    } else {
        notify(QStringLiteral("Plus aucun jeu à jouer : vous pouvez aller à la remise des lots."));
    }
}

// Asks before opening the editor on a closed draw. A null prize is accepted and opens the editor
// for the target alone; a null target does nothing.
void Interface::confirmClosedPrizeEdit(Prize* prize, Target* target)
{
    if (!target) {
        return;
    }
    // The optional keeps "no prize was given" apart from "the given prize has gone"; a plain null
    // pointer at answer time could not tell them apart.
    const std::optional<QUuid> prizeID = prize ? std::optional<QUuid>(prize->id()) : std::nullopt;
    const QUuid targetID = target->id();
    ConfirmationRequest request;
    request.title = QStringLiteral("Modifier quand même ?");
    request.message = QStringLiteral("Le tirage ") + quoted(label(target->kind())) +
                      QStringLiteral(" est clôturé : ses lots sont verrouillés. La modification sera journalisée.");
    request.button = QStringLiteral("Modifier quand même");
    request.action = guarded([prizeID, targetID](Interface& ui) {
        Target* goal = findTarget(ui.m_ctl.night(), targetID);
        Prize* edited = goal && prizeID ? findPrize(goal, *prizeID) : nullptr;
        // Gives up if the target has gone, or if a prize was named and can no longer be found.
        // Without the second test, a vanished prize would open the editor as if none had been
        // named.
        if (!goal || (prizeID && !edited)) {
            return;
        }
        PrizeEditing editing;
        editing.prize = edited;
        editing.target = goal;
        editing.force = true;
        ui.setPrizeEditing(editing);
    });
    setConfirmation(request);
}

// An empty optional means the automatic choice of screen. The name goes into the night, when there
// is one, and into the screen manager's preference in either case.
void Interface::setPublicScreenName(const std::optional<QString>& name)
{
    if (GameNight* night = m_ctl.night()) {
        night->setPublicScreenName(name);
    }
    m_ctl.save();
    // placePublicWindow() is given no name, so the preference has to be set before it is called.
    m_screens.setPreference(name);
    m_screens.placePublicWindow();
}
