// Closing the draw goal in play, calling the next game, and lightening the rest of the program.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Clock.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <QStringList>

namespace
{
bool mayBeLightened(const Game* game)
{
    // A status text that is none of the known ones reads as upcoming.
    return game->status() == GameStatus::upcoming || game->status() == GameStatus::notPlayed;
}
} // namespace

void GameNightController::closeTarget(bool confirmedWithoutWinner)
{
    // Every refusal comes before the play guard opens a rehearsal, so that a refused closing journals nothing.
    requirePlayableNight();
    Game* game = currentGame();
    Target* goal = game ? game->activeTarget() : nullptr;
    if (!goal) {
        throw LotoError(LotoError::noActiveTarget);
    }
    if (goal->claimInProgress()) {
        throw LotoError(LotoError::verificationInProgress);
    }
    // One winner per draw goal, whatever its number of prizes: the other wins are cancelled first.
    const std::vector<Claim*> winners = goal->validatedClaims();
    if (winners.size() > 1) {
        throw LotoError(LotoError::severalWinners);
    }
    if (winners.empty() && !confirmedWithoutWinner) {
        throw LotoError(LotoError::confirmationRequired);
    }
    beginRehearsal();

    const QString head = QStringLiteral("Tirage « ") + label(goal->kind()) + QStringLiteral(" » ");
    if (winners.empty()) {
        goal->setStatus(TargetStatus::skipped);
        appendLog(LogEventKind::targetSkipped, head + QStringLiteral("passé sans gagnant (lot non attribué)"));
    } else {
        goal->setStatus(TargetStatus::closed);
        appendLog(LogEventKind::targetClosed, head + QStringLiteral("clôturé : ") + winners.front()->winnerLabel());
    }
    // The numbers drawn after this instant count for the next goal.
    goal->setClosedAt(m_context.clock().now());
    moveToNextTarget(game);
    save();
}

void GameNightController::moveToNextTarget(Game* game)
{
    if (!belongsToOpenNight(game)) {
        return;
    }
    Target* next = game->activeTarget();
    if (!next) {
        finishGame(game, QStringLiteral("Fin de la partie %1").arg(game->number()));
        return;
    }
    // The goals of a game that has not started wait for its first number.
    if (game->status() == GameStatus::inProgress && next->status() == TargetStatus::toPlay) {
        next->setStatus(TargetStatus::inProgress);
    }
}

Game* GameNightController::advanceGame(bool confirmedStop)
{
    requirePlayableNight();
    if (showsWelcome()) {
        if (Game* current = currentGame()) {
            endWelcome();
            return current;
        }
    }
    // A rehearsal stays in the first game, also the one the play guard would open now; refusing before the
    // guard keeps the refusal out of the journal.
    if (rehearsalRunning() || rehearsalMode()) {
        throw LotoError(LotoError::rehearsalLimit);
    }
    if (openClaim()) {
        throw LotoError(LotoError::verificationInProgress);
    }
    if (Game* current = currentGame()) {
        switch (current->status()) {
        case GameStatus::inProgress:
            if (!confirmedStop) {
                throw LotoError(LotoError::confirmationRequired);
            }
            finishGame(current, QStringLiteral("Partie %1 arrêtée avant son terme").arg(current->number()));
            break;
        case GameStatus::upcoming:
            current->setStatus(GameStatus::notPlayed);
            appendLog(LogEventKind::gameEnded,
                      QStringLiteral("Partie %1 non jouée : passage à la partie suivante").arg(current->number()));
            break;
        case GameStatus::finished:
        case GameStatus::notPlayed:
            break;
        }
    }
    Game* next = nextGame();
    if (!next) {
        next = insertGame(nextGameNumber(), GameFormat::classic, nullptr);
    }
    m_night->setCurrentGameID(next->id());
    bumpRevision();
    appendLog(LogEventKind::gameStarted, QStringLiteral("Au tour de la partie %1").arg(next->number()));
    save();
    return next;
}

qint64 GameNightController::nextGameNumber() const
{
    qint64 highest = 0;
    if (m_night) {
        for (const Game* game : m_night->games()) {
            highest = std::max(highest, game->number());
        }
    }
    return saturatingAdd(highest, 1);
}

std::vector<Game*> GameNightController::lighterProgramGames() const
{
    if (!m_night || m_night->status() == GameNightStatus::closed || m_night->rehearsalLogStart() || rehearsalMode()) {
        return {};
    }
    const Game* current = currentGame();
    if (!current || !isOver(current->status())) {
        return {};
    }
    std::vector<Game*> games;
    for (Game* game : m_night->sortedGames()) {
        if (game->order() > current->order() && mayBeLightened(game)) {
            games.push_back(game);
        }
    }
    return games;
}

void GameNightController::setLightenedProgram(const std::set<QUuid>& keep)
{
    requireEditableNight();
    const std::vector<Game*> games = lighterProgramGames();
    if (games.empty()) {
        throw LotoError(LotoError::gameNotEditable);
    }
    QStringList takenOut;
    QStringList putBack;
    for (Game* game : games) {
        const bool kept = keep.contains(game->id());
        if (kept && game->status() == GameStatus::notPlayed) {
            game->setStatus(GameStatus::upcoming);
            putBack.append(game->labelInSentence());
        } else if (!kept && game->status() == GameStatus::upcoming) {
            game->setStatus(GameStatus::notPlayed);
            takenOut.append(game->labelInSentence());
        }
    }
    if (takenOut.isEmpty() && putBack.isEmpty()) {
        return;
    }
    bumpRevision();
    if (!takenOut.isEmpty()) {
        appendLog(LogEventKind::program,
                  QStringLiteral("Programme allégé, non joué : ") + takenOut.join(QStringLiteral(", ")));
    }
    if (!putBack.isEmpty()) {
        appendLog(LogEventKind::program, QStringLiteral("Remis au programme : ") + putBack.join(QStringLiteral(", ")));
    }
    save();
}
