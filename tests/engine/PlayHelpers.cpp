/*
 * Brings a night to a playable state, then drives or inspects it for the play tests. Drawing and
 * claiming go through the engine on a clock moved by hand, while closing a goal edits the record
 * directly and then saves. A starter has to run first, since the welcome screen blocks drawing
 * until it is ended.
 */
#include "PlayHelpers.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/Target.h"

#include "EngineHarness.h"

GameNight* startNight(EngineHarness& h, int games)
{
    GameNight* night = h.makeNight(games);
    h.engine().endWelcome();
    return night;
}

GameNight* startUnluckyNight(EngineHarness& h)
{
    GameNight* night = h.engine().createNight(QStringLiteral("Loto"), QString(), QDateTime(), false);
    // The inserted game is made current by its id before the save, so the stored night already
    // points at it.
    night->setCurrentGameID(h.engine().insertGame(1, GameFormat::unlucky, nullptr)->id());
    h.engine().save();
    h.engine().endWelcome();
    return night;
}

void drawByHand(EngineHarness& h, std::initializer_list<qint64> values)
{
    for (qint64 value : values) {
        h.clock().advance(1000);
        h.engine().drawNumber(value);
    }
}

void drawRun(EngineHarness& h, qint64 first, qint64 count)
{
    for (qint64 value = first; value < first + count; ++value) {
        drawByHand(h, {value});
    }
}

void closeGoal(EngineHarness& h, Target* goal)
{
    h.clock().advance(1000);
    goal->setStatus(TargetStatus::closed);
    goal->setClosedAt(h.clock().now());
    h.engine().save();
}

Claim* validateWinner(EngineHarness& h, const QString& name)
{
    Claim* claim = h.engine().startClaim();
    claim->setName(name);
    h.engine().validateWin();
    return claim;
}

std::vector<QString> journalLabels(const GameNight* night, std::size_t skip)
{
    std::vector<QString> labels;
    const std::vector<LogEntry*> log = night->sortedLog();
    for (std::size_t i = skip; i < log.size(); ++i) {
        labels.push_back(log[i]->label());
    }
    return labels;
}

std::optional<LotoError> refusalOf(const std::function<void()>& operation)
{
    try {
        // Only a LotoError becomes a result; another type of exception passes through to the
        // calling test.
        operation();
    } catch (const LotoError& error) {
        return error;
    }
    return std::nullopt;
}
