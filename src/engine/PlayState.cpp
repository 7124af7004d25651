// The bowl, the stretches of the draw goals, the phase of play and the reasons not to draw.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

// The fewest numbers that can complete the goal, from 5 numbers to a line and three lines to a
// card. The unlucky goal needs just one.
qint64 GameNightController::minimumDraws(TargetKind kind)
{
    switch (kind) {
    case TargetKind::oneLine:
        return 5;
    case TargetKind::twoLines:
        return 10;
    case TargetKind::fullCard:
        return 15;
    case TargetKind::unlucky:
        return 1;
    }
    return 1;
}

bool GameNightController::bowlRefills() const
{
    return m_night && m_night->bowlRefills();
}

// This is where a goal's stretch begins. The latest time is sought rather than the previous
// goal's, so goals closed out of order still work. No result means no earlier goal has a closing
// time, and the stretch starts with the game.
std::optional<QDateTime> GameNightController::latestClosingBefore(const Game* game, qint64 order) const
{
    std::optional<QDateTime> latest;
    for (const Target* goal : game->sortedTargets()) {
        if (goal->order() < order && isClosed(goal->status()) && goal->closedAt()) {
            if (!latest || *goal->closedAt() > *latest) {
                latest = goal->closedAt();
            }
        }
    }
    return latest;
}

bool GameNightController::isActiveTargetOfCurrentGame(const Target* target) const
{
    const Game* current = currentGame();
    return current && current->activeTarget() == target;
}

// The draws made for this goal alone. If the first goal closed at 20:10 and the second at 20:25,
// the second owns the draws after 20:10, up to and including 20:25.
std::vector<Draw*> GameNightController::targetDraws(const Target* target) const
{
    const Game* game = target ? target->game() : nullptr;
    if (!game) {
        return {};
    }
    // A goal still waiting its turn has no end time, so without this it would claim the draws of
    // the goal being played.
    if (target->status() == TargetStatus::toPlay && !isActiveTargetOfCurrentGame(target)) {
        return {};
    }
    const std::optional<QDateTime> start = latestClosingBefore(game, target->order());
    const std::optional<QDateTime> end = isClosed(target->status()) ? target->closedAt() : std::nullopt;
    std::vector<Draw*> result;
    for (Draw* draw : game->activeDraws()) {
        // Excluding the start but including the end puts a draw made at the very moment of closing
        // in the earlier stretch only.
        if ((!start || draw->timestamp() > *start) && (!end || draw->timestamp() <= *end)) {
            result.push_back(draw);
        }
    }
    return result;
}

// The draws that help complete a goal. If the bowl refills, only its own stretch counts; otherwise
// earlier numbers stay out and go on counting. With a line closed after 12 draws, a full card
// needs 3 more without refilling, but 15 with it.
std::vector<Draw*> GameNightController::countingDraws(const Target* target) const
{
    if (bowlRefills()) {
        return targetDraws(target);
    }
    const Game* game = target ? target->game() : nullptr;
    if (!game) {
        return {};
    }
    if (target->status() == TargetStatus::toPlay && !isActiveTargetOfCurrentGame(target)) {
        return {};
    }
    std::vector<Draw*> draws = game->activeDraws();
    if (isClosed(target->status()) && target->closedAt()) {
        const QDateTime end = *target->closedAt();
        // A closed goal keeps its count: numbers drawn later for other goals must not raise it.
        std::erase_if(draws, [&](const Draw* d) { return d->timestamp() > end; });
    }
    return draws;
}

qint64 GameNightController::targetDrawCount(const Target* target) const
{
    return static_cast<qint64>(countingDraws(target).size());
}

// At least one number must be drawn for the goal itself, even if enough are already out. Two lines
// need 10: with 12 out when the first line closes, 10 - 12 gives -2, but the empty stretch makes
// it 1. The next draw brings it to 0. A null goal also gives 0, so callers test for it first.
qint64 GameNightController::remainingDraws(const Target* target) const
{
    if (!target) {
        return 0;
    }
    const qint64 missing = minimumDraws(target->kind()) - targetDrawCount(target);
    const qint64 ownStretch = targetDraws(target).empty() ? 1 : 0;
    return std::max(missing, ownStretch);
}

std::vector<Draw*> GameNightController::drawsInPlay() const
{
    const Game* game = currentGame();
    if (!game) {
        return {};
    }
    if (!bowlRefills()) {
        return game->activeDraws();
    }
    const Target* goal = game->activeTarget();
    if (!goal) {
        const std::vector<Target*> goals = game->sortedTargets();
        if (goals.empty()) {
            return game->activeDraws();
        }
        // With no active goal left, the last goal's stretch stays in play.
        goal = goals.back();
    }
    return targetDraws(goal);
}

std::set<qint64> GameNightController::drawnNumbers() const
{
    std::set<qint64> numbers;
    for (const Draw* draw : drawsInPlay()) {
        numbers.insert(draw->value());
    }
    return numbers;
}

// The bowl is worked out afresh from the draws and not stored. When it refills, closing a goal
// starts a new stretch, and the numbers come back by themselves.
std::vector<qint64> GameNightController::bowl() const
{
    const std::set<qint64> drawn = drawnNumbers();
    std::vector<qint64> numbers;
    for (qint64 n = 1; n <= 90; ++n) {
        if (!drawn.contains(n)) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

// Lets a draw through only if it came after the active goal's stretch began; a draw from an
// earlier goal gives null. With no active goal, or no goal closed before it, the draw passes
// unchanged.
Draw* GameNightController::drawForCurrentTarget(Draw* draw) const
{
    const Game* game = currentGame();
    if (!game || !draw) {
        return nullptr;
    }
    const Target* active = game->activeTarget();
    if (!active) {
        return draw;
    }
    const std::optional<QDateTime> latest = latestClosingBefore(game, active->order());
    if (!latest) {
        return draw;
    }
    return draw->timestamp() > *latest ? draw : nullptr;
}

Draw* GameNightController::lastTargetDraw() const
{
    return drawForCurrentTarget(lastDraw());
}

// A closed loto has no game in progress, whatever the game's own status says.
bool GameNightController::gameInProgress() const
{
    if (!m_night || m_night->status() == GameNightStatus::closed) {
        return false;
    }
    const Game* game = currentGame();
    return game && game->status() == GameStatus::inProgress;
}

bool GameNightController::canClaim() const
{
    // gameInProgress must come first: it ensures that the loto and the current game exist, which
    // the rest of the method uses unchecked.
    if (!gameInProgress() || m_night->inIntermission() || presenterPlays() || !lastDraw()) {
        return false;
    }
    const Target* goal = currentGame()->activeTarget();
    return goal && remainingDraws(goal) == 0;
}

// Looks at every game, not just the current one, so the answer stays true when the next game comes
// up.
bool GameNightController::hasAnyDraw() const
{
    if (!m_night) {
        return false;
    }
    const auto& games = m_night->games();
    return std::any_of(games.begin(), games.end(), [](const Game* g) { return !g->draws().empty(); });
}

bool GameNightController::showsWelcome() const
{
    return m_night && m_night->status() != GameNightStatus::closed && !m_night->welcomeOver() && !hasAnyDraw();
}

// The order of the tests decides when several hold at once: closed beats welcome, which beats
// intermission, which beats the state of the game.
PlayPhase GameNightController::playPhase() const
{
    if (!m_night) {
        return PlayPhase::none;
    }
    if (m_night->status() == GameNightStatus::closed) {
        return PlayPhase::closed;
    }
    if (showsWelcome()) {
        return PlayPhase::welcome;
    }
    if (m_night->inIntermission()) {
        return PlayPhase::intermission;
    }
    const Game* game = currentGame();
    if (!game) {
        return PlayPhase::upcoming;
    }
    switch (game->status()) {
    case GameStatus::upcoming:
        return PlayPhase::upcoming;
    case GameStatus::finished:
    case GameStatus::notPlayed:
        return PlayPhase::over;
    case GameStatus::inProgress:
        break;
    }
    const Target* goal = game->activeTarget();
    if (!goal) {
        // A game can be in progress with no active goal; it still counts as playing.
        return PlayPhase::playing;
    }
    switch (goal->status()) {
    case TargetStatus::verifying:
        return PlayPhase::verifying;
    case TargetStatus::wonOpen:
        return PlayPhase::won;
    default:
        return PlayPhase::playing;
    }
}

// Draws made while a rehearsal is open do not start the real loto.
bool GameNightController::realLotoStarted() const
{
    return m_night && !m_night->rehearsalLogStart() && hasAnyDraw();
}

bool GameNightController::rehearsalRunning() const
{
    return m_night && m_night->rehearsalLogStart().has_value();
}

// Shares its admin mode and lock conditions with rehearsalMode but needs the real loto started,
// where the other needs the opposite: both cannot be true together.
bool GameNightController::presenterPlays() const
{
    return m_rehearsalInAdminMode && m_night && m_night->status() != GameNightStatus::closed && !m_preparationLocked &&
           realLotoStarted();
}

// Says only that play would now be a rehearsal; beginRehearsal is what opens one and marks it in
// the loto.
bool GameNightController::rehearsalMode() const
{
    return m_rehearsalInAdminMode && m_night && m_night->status() != GameNightStatus::closed && !m_night->imported() &&
           !m_preparationLocked && !realLotoStarted();
}

// Gives the first reason that applies, or nothing when a number may be drawn. The order matters:
// the later tests use the loto, game and goal that the earlier ones have checked, and the user
// sees only the first reason.
std::optional<LotoError> GameNightController::drawBlocker() const
{
    if (!m_night) {
        return LotoError(LotoError::noGameNight);
    }
    if (m_night->imported()) {
        return LotoError(LotoError::nightImported);
    }
    if (m_night->status() == GameNightStatus::closed) {
        return LotoError(LotoError::nightClosed);
    }
    if (presenterPlays()) {
        return LotoError(LotoError::presenterPlays);
    }
    if (m_night->inIntermission()) {
        return LotoError(LotoError::intermission);
    }
    const Game* game = currentGame();
    if (!game) {
        return LotoError(LotoError::noGame);
    }
    if (isOver(game->status())) {
        return LotoError(LotoError::gameOver);
    }
    const Target* goal = game->activeTarget();
    if (goal && goal->claimInProgress()) {
        return LotoError(LotoError::verificationInProgress);
    }
    if (!goal) {
        return LotoError(LotoError::noActiveTarget);
    }
    if (goal->status() == TargetStatus::wonOpen) {
        return LotoError(LotoError::targetMustBeClosed);
    }
    if (bowl().empty()) {
        return LotoError(LotoError::bowlEmpty);
    }
    if (rehearsalRunning() || rehearsalMode()) {
        // A rehearsal is confined to the first game of the program.
        const std::vector<Game*> games = m_night->sortedGames();
        if (games.empty() || games.front() != game) {
            return LotoError(LotoError::rehearsalLimit);
        }
    }
    // Tested last, so the welcome screen is given as the reason only when nothing else prevents
    // the draw.
    if (showsWelcome()) {
        return LotoError(LotoError::welcomeScreen);
    }
    return std::nullopt;
}

// Opens the rehearsal on the first action that needs it and returns the editable loto. Later calls
// find the start mark set and log nothing more.
GameNight* GameNightController::beginRehearsal()
{
    GameNight* night = requireEditableNight();
    if (presenterPlays()) {
        throw LotoError(LotoError::presenterPlays);
    }
    if (rehearsalMode() && !night->rehearsalLogStart()) {
        appendLog(LogEventKind::rehearsal,
                  QStringLiteral("Début de la répétition (mode admin) : tirages, gagnants et entractes ne seront pas "
                                 "conservés"));
        night->setRehearsalLogStart(night->logCounter());
    }
    return night;
}

void GameNightController::endWelcome()
{
    GameNight* night = beginRehearsal();
    // A second call stops here, without another journal line or a restarted pace.
    if (night->welcomeOver()) {
        return;
    }
    night->setWelcomeOver(true);
    const Game* game = currentGame();
    appendLog(LogEventKind::gameStarted,
              QStringLiteral("Fin de l’accueil : partie %1 affichée dans la salle").arg(game ? game->number() : 1));
    save();
    // The click that ended the welcome, doubled, must not draw the first number too.
    startDrawPace();
}
