// Taking a player's claim, which freezes the draw, and the check of the claimed card.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

bool GameNightController::belongsToOpenNight(const Claim* claim) const
{
    return claim && !claim->isDeleted() && belongsToOpenNight(claim->target());
}

void GameNightController::requirePlayableNight()
{
    requireEditableNight();
    if (presenterPlays()) {
        throw LotoError(LotoError::presenterPlays);
    }
}

Claim* GameNightController::openClaim() const
{
    const Game* game = currentGame();
    const Target* goal = game ? game->activeTarget() : nullptr;
    return goal ? goal->claimInProgress() : nullptr;
}

Claim* GameNightController::startClaim()
{
    if (Claim* open = openClaim()) {
        return open;
    }
    // Every refusal comes before the play guard opens a rehearsal, so that a refused claim journals nothing.
    requirePlayableNight();
    if (m_night->inIntermission()) {
        throw LotoError(LotoError::intermission);
    }
    Game* game = currentGame();
    if (!game) {
        throw LotoError(LotoError::noGame);
    }
    if (isOver(game->status())) {
        throw LotoError(LotoError::gameOver);
    }
    Draw* trigger = lastDraw();
    if (game->status() != GameStatus::inProgress || !trigger) {
        throw LotoError(LotoError::gameUpcoming);
    }
    Target* goal = game->activeTarget();
    if (!goal || (goal->status() != TargetStatus::inProgress && goal->status() != TargetStatus::wonOpen)) {
        throw LotoError(LotoError::targetNotPlayable);
    }
    beginRehearsal();

    // During the verification the hall shows the number the claim was made on.
    clearHallHold();
    Claim* claim = m_context.make<Claim>(trigger);
    goal->appendClaim(claim);
    goal->setStatus(TargetStatus::verifying);
    appendLog(LogEventKind::claim,
              QStringLiteral("Quelqu’un annonce « %1 » sur le %2 : tirage gelé")
                  .arg(label(goal->kind()))
                  .arg(trigger->value()));
    save();
    return claim;
}

std::optional<CardCheck> GameNightController::cardCheck(const Claim* claim) const
{
    // The numbers out of the bowl are the open loto's: a claim of another loto cannot be checked here.
    if (!belongsToOpenNight(claim)) {
        return std::nullopt;
    }
    return CardCheck::of(*claim, drawnNumbers());
}

void GameNightController::toggleDeclaredNumber(qint64 number)
{
    Claim* claim = openClaim();
    if (!claim) {
        throw LotoError(LotoError::noVerification);
    }
    if (number < 1 || number > 90) {
        return;
    }
    const std::optional<CardCheck> check = cardCheck(claim);
    if (!check) {
        return;
    }
    QList<qint64> numbers = claim->declaredNumbers();
    if (const qsizetype at = numbers.indexOf(number); at >= 0) {
        numbers.removeAt(at);
    } else if (numbers.size() < check->expected) {
        numbers.append(number);
    } else {
        return; // the card is full
    }
    claim->setDeclaredNumbers(numbers);
    claim->setNumbersInput(numbersText(numbers));
    save();
}

void GameNightController::clearDeclaredNumbers()
{
    Claim* claim = openClaim();
    if (!claim) {
        throw LotoError(LotoError::noVerification);
    }
    if (claim->declaredNumbers().isEmpty()) {
        return;
    }
    claim->setDeclaredNumbers({});
    claim->setNumbersInput(QString());
    save();
}

QString GameNightController::claimSummary(const Claim* claim) const
{
    const std::optional<CardCheck> check = cardCheck(claim);
    return check ? check->summary() : QString();
}
