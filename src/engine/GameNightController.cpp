/*
 * Keeps one loto open and gives the operations on it their common steps: the guards that throw
 * LotoError, the look-ups of the current game and last number, the journal line and the save. An
 * operation passes its guard, changes the records, calls appendLog() and then save(), because the
 * journal line alone is not yet stored. Since save() turns a failure into m_lastSaveError and a
 * signal, a caller that returns normally has not proved that its change reached the store.
 */
#include "engine/GameNightController.h"

#include "model/Clock.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <QTextStream>

GameNightController::GameNightController(ObjectContext& context,
                                         const DataLocation& dataLocation,
                                         RandomSource& random,
                                         Announcer* announcer,
                                         QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_dataLocation(dataLocation)
    , m_random(random)
    , m_announcer(announcer)
{
    // Nothing can be connected to the signals yet and the hooks are still unset, so whoever
    // creates the controller reads night() afterwards.
    loadCurrentNight();
}

GameNightController::~GameNightController() = default;

void GameNightController::bumpRevision()
{
    ++m_revision;
    emit revisionChanged(m_revision);
}

void GameNightController::setPreparationLocked(bool locked)
{
    if (m_preparationLocked == locked) {
        return;
    }
    m_preparationLocked = locked;
    emit preparationLockedChanged(locked);
}

void GameNightController::report(const QString& event, const TelemetryValues& values) const
{
    if (m_report) {
        m_report(event, values);
    }
}

void GameNightController::setNight(GameNight* night)
{
    if (m_night == night) {
        return;
    }
    // Changed before the hold and the signal, so that code reached from either already sees the
    // new loto.
    m_night = night;
    m_nightHold = NightHold(m_context, night ? night : takeoverSource());
    if (night) {
        // Its journal too, read apart from its other records: the clock of this run goes on after its latest
        // entry, whatever the computer's clock says.
        night->log();
    }
    emit nightChanged(night);
}

std::vector<GameNight*> GameNightController::nonImportedNightsNewestFirst() const
{
    return m_context.fetch<GameNight>(
        [](const GameNight& n) { return !n.imported(); },
        [](const GameNight& a, const GameNight& b) { return a.createdAt() > b.createdAt(); });
}

void GameNightController::loadCurrentNight()
{
    const std::vector<GameNight*> nights = nonImportedNightsNewestFirst();
    setNight(nights.empty() ? nullptr : nights.front());
    if (m_night) {
        const auto& games = m_night->games();
        // One game without a part is enough to have the whole program's parts assigned.
        if (std::any_of(games.begin(), games.end(), [](const Game* g) { return g->part() == nullptr; })) {
            assignPartsToGames(m_night);
            try {
                // Saves through the context and not through save(): a failure here sets no error
                // for the organiser, sends no report and does not call the change hook.
                m_context.save();
            } catch (const std::exception&) {
                // Tidying the program is retried by the next save of any operation.
            }
        }
    }
    // Needed even when the same loto is loaded again, as setNight() then returns without a signal.
    bumpRevision();
}

void GameNightController::appendLog(LogEventKind kind, const QString& label)
{
    if (!m_night) {
        return;
    }
    // A hand-made store may hold the last counter there is: the sequence then stays there.
    const qint64 sequence = saturatingAdd(m_night->logCounter(), 1);
    m_night->setLogCounter(sequence);
    // The entry is tied to the game that is current at this moment, so an operation that changes
    // the current game must choose on which side of that change it journals.
    LogEntry* entry = m_context.make<LogEntry>(kind, label, sequence, currentGame(), m_context.clock().now());
    m_night->appendLog(entry);
}

void GameNightController::save()
{
    // Comes before the store is written: the records in memory have changed whether or not the
    // write succeeds, and views must show them.
    bumpRevision();
    try {
        m_context.save();
        // Signals only the passage from failed to saved, not each successful save.
        if (m_lastSaveError) {
            m_lastSaveError.reset();
            emit lastSaveErrorChanged();
        }
    } catch (const std::exception& error) {
        const QString description = QString::fromUtf8(error.what());
        QTextStream(stdout) << "Save failed: " << description << Qt::endl;
        report(QStringLiteral("erreur"),
               {{QStringLiteral("type"), QStringLiteral("enregistrement.") + errorTypeName(error)}});
        m_lastSaveError = description;
        emit lastSaveErrorChanged();
    }
    // Called after a failed save too, since the change stands in memory.
    if (m_didChange) {
        m_didChange();
    }
}

GameNight* GameNightController::requireEditableNight()
{
    if (!m_night) {
        throw LotoError(LotoError::noGameNight);
    }
    // Tested before the status, so a loto both imported and closed is refused as imported.
    if (m_night->imported()) {
        throw LotoError(LotoError::nightImported);
    }
    if (m_night->status() == GameNightStatus::closed) {
        throw LotoError(LotoError::nightClosed);
    }
    return m_night;
}

GameNight* GameNightController::activeNight() const
{
    // A loto that is closed but not yet finalized is still returned.
    return m_night && !m_night->finalized() ? m_night : nullptr;
}

Game* GameNightController::currentGame() const
{
    if (!m_night) {
        return nullptr;
    }
    // An id that matches no game of the loto falls through to the last game of the program, just
    // as a missing id does.
    if (const auto& id = m_night->currentGameID()) {
        for (Game* game : m_night->games()) {
            if (game->id() == *id) {
                return game;
            }
        }
    }
    const std::vector<Game*> games = m_night->sortedGames();
    return games.empty() ? nullptr : games.back();
}

bool GameNightController::gameIsUpcoming(const Game* game)
{
    return game->status() == GameStatus::upcoming;
}

Game* GameNightController::nextGame() const
{
    const Game* current = currentGame();
    if (!current) {
        return nullptr;
    }
    for (Game* game : m_night->sortedGames()) {
        // Looks only forward: with the current game at order 3, a finished one at 4 and an
        // upcoming one at 5, the answer is 5. An upcoming game at order 2 is passed over.
        if (game->order() > current->order() && gameIsUpcoming(game)) {
            return game;
        }
    }
    return nullptr;
}

Draw* GameNightController::lastDraw() const
{
    const Game* game = currentGame();
    if (!game) {
        return nullptr;
    }
    const std::vector<Draw*> draws = game->activeDraws();
    return draws.empty() ? nullptr : draws.back();
}

void GameNightController::setBowlRefills(bool on)
{
    GameNight* night = requireEditableNight();
    // Checked before the comparison, so a locked program refuses even a call that would change
    // nothing.
    if (!programEditable()) {
        throw LotoError(LotoError::gameNotEditable);
    }
    if (night->bowlRefills() == on) {
        return;
    }
    night->setBowlRefills(on);
    appendLog(LogEventKind::settings,
              on ? QStringLiteral("Jeu classique : les numéros sont remis dans le bol à chaque tirage")
                 : QStringLiteral("Jeu classique : les numéros sortis ne ressortent pas avant la fin du jeu"));
    save();
}

bool GameNightController::belongsToOpenNight(const Game* game) const
{
    // Without the test on m_night, a game attached to no loto would match when none is open, null
    // being equal to null.
    return game && m_night && !game->isDeleted() && game->night() == m_night;
}

bool GameNightController::belongsToOpenNight(const Target* target) const
{
    return target && !target->isDeleted() && belongsToOpenNight(target->game());
}
