// Drawing a number, taking back the last one keyed in wrongly, and having it spoken again.

#include "engine/Announcer.h"
#include "engine/GameNightController.h"
#include "model/Clock.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/RandomSource.h"
#include "model/Target.h"

#include <algorithm>

namespace
{
constexpr qint64 shortestDrawGapMs = 1000;

// Rank 1 takes "er" and the others "e": 42 drawn first reads "Numéro 42 tiré (1er numéro, …)",
// drawn second "(2e numéro, …)".
QString drawLabel(qint64 value, bool chosen, qint64 rank, TargetKind goal)
{
    return QStringLiteral("Numéro %1 %2 (%3%4 numéro, %5)")
        .arg(value)
        .arg(chosen ? QStringLiteral("choisi à la main") : QStringLiteral("tiré"))
        .arg(rank)
        .arg(rank == 1 ? QStringLiteral("er") : QStringLiteral("e"))
        .arg(label(goal));
}
} // namespace

bool GameNightController::belongsToOpenNight(const Draw* draw) const
{
    return draw && !draw->isDeleted() && belongsToOpenNight(draw->game());
}

// All refusals come before beginRehearsal(), so a refused draw neither opens a rehearsal nor
// changes a record. The number is then recorded and saved before the hall and the voice are
// involved.
qint64 GameNightController::drawNumber(std::optional<qint64> chosen)
{
    if (const std::optional<LotoError> blocker = drawBlocker()) {
        throw *blocker;
    }
    if (drawWaiting()) {
        throw LotoError(LotoError::drawTooSoon);
    }
    const std::vector<qint64> numbers = bowl();
    if (chosen && std::find(numbers.begin(), numbers.end(), *chosen) == numbers.end()) {
        throw LotoError::numberNotInBowlFor(*chosen);
    }
    GameNight* night = beginRehearsal();
    // Neither the game nor its goal is tested for null below: drawBlocker() must already have
    // refused when one is missing.
    Game* game = currentGame();
    Target* goal = game->activeTarget();
    // Rehearsal numbers are wiped when the rehearsal ends, and an undone first number still counts as one.
    const bool firstRealNumber = !night->rehearsalLogStart() && !hasAnyDraw();
    // The random value serves as an index into the bowl, so it must lie from 0 to size − 1, and
    // the bowl must hold at least one number.
    const qint64 value = chosen ? *chosen : numbers[m_random.bounded(static_cast<quint32>(numbers.size()))];

    // Done before the draw is journalised, so that the line for the start of the game comes ahead
    // of its first number.
    if (game->status() == GameStatus::upcoming) {
        game->setStatus(GameStatus::inProgress);
        game->setStartedAt(m_context.clock().now());
        appendLog(LogEventKind::gameStarted, QStringLiteral("Début de la partie %1").arg(game->number()));
    }
    if (goal->status() == TargetStatus::toPlay) {
        goal->setStatus(TargetStatus::inProgress);
    }
    // The position counts undone draws, the rank below does not. After three draws at positions 0,
    // 1 and 2 with the last one undone, the new draw takes position 3, which no other has, and is
    // announced as the 3rd number.
    game->appendDraw(m_context.make<Draw>(value, static_cast<qint64>(game->draws().size())));
    const auto rank = static_cast<qint64>(game->activeDraws().size());
    appendLog(LogEventKind::draw, drawLabel(value, chosen.has_value(), rank, goal->kind()));
    save();

    if (firstRealNumber) {
        report(QStringLiteral("loto_demarre"),
               {{QStringLiteral("parties"), static_cast<qint64>(night->parts().size())},
                {QStringLiteral("jeux"), static_cast<qint64>(night->games().size())}});
    }
    startDrawPace();
    // The hold is set before the voice is asked to speak, so that the hall does not show the
    // number ahead of it.
    hideNumberUntilVoice(lastDraw(), night);
    if (m_announcer) {
        m_announcer->announce(value, *night);
    }
    return value;
}

bool GameNightController::drawWaiting() const
{
    // Either reason is enough to wait: the hall still holds a number back, or the pace timer still
    // runs. With pacing off neither counts.
    return m_drawPacing && (m_hallHiddenDrawID.has_value() || (m_drawPaceTask && m_drawPaceTask->isActive()));
}

void GameNightController::startDrawPace()
{
    if (m_drawPacing) {
        // Views are told twice: at once, when the wait begins, and again when the timer fires.
        timer(m_drawPaceTask).start(shortestDrawGapMs, [this] { emit drawWaitingChanged(); });
        emit drawWaitingChanged();
    }
}

Draw* GameNightController::undoableDraw() const
{
    if (!m_night || m_night->status() == GameNightStatus::closed || m_night->inIntermission() || presenterPlays()) {
        return nullptr;
    }
    const Game* game = currentGame();
    if (!game || game->status() != GameStatus::inProgress) {
        return nullptr;
    }
    // A goal being verified or already won refuses the undo, since a claim rests on the numbers
    // drawn so far.
    const Target* goal = game->activeTarget();
    if (!goal || goal->status() != TargetStatus::inProgress) {
        return nullptr;
    }
    // Only the very last number, and only once: an undone draw keeps its place at the end.
    const std::vector<Draw*> draws = game->sortedDraws();
    if (draws.empty() || draws.back()->cancelled()) {
        return nullptr;
    }
    return draws.back() == lastTargetDraw() ? draws.back() : nullptr;
}

void GameNightController::undoLastDraw()
{
    Draw* draw = undoableDraw();
    const Game* game = currentGame();
    const Target* goal = game ? game->activeTarget() : nullptr;
    if (!draw || !goal) {
        throw LotoError(LotoError::drawNotCancellable);
    }
    // The record is marked, not removed: it keeps its position, and undoableDraw() finds it last
    // and refuses a second undo.
    draw->setCancelled(true);
    draw->setCancelledAt(m_context.clock().now());
    // The voice may still be holding this number back. Left in place, the hold would keep
    // drawWaiting() true for a number that is no longer in play.
    if (m_hallHiddenDrawID == draw->id()) {
        clearHallHold();
    }
    appendLog(LogEventKind::drawCancelled,
              QStringLiteral("Numéro %1 annulé (erreur de saisie, %2) : remis dans le bol")
                  .arg(draw->value())
                  .arg(label(goal->kind())));
    save();
}

void GameNightController::repeatLastDraw()
{
    const Draw* draw = lastDraw();
    // Only the voice is used: no journal line, no save and no new hold in the hall.
    if (m_night && draw && m_announcer) {
        m_announcer->announce(draw->value(), *m_night);
    }
}
