// The end of a rehearsal in admin mode: nothing it played remains, and the loto is back at its first game.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Target.h"

#include <algorithm>
#include <array>

namespace
{
// The journal lines of play. Settings, program, prize and export lines written meanwhile stay, and so do
// the rehearsal's own lines.
constexpr std::array wipedKinds{
    LogEventKind::gameStarted,
    LogEventKind::draw,
    LogEventKind::drawCancelled,
    LogEventKind::claim,
    LogEventKind::validation,
    LogEventKind::forcedValidation,
    LogEventKind::rejected,
    LogEventKind::claimAbandoned,
    LogEventKind::winCancelled,
    LogEventKind::targetClosed,
    LogEventKind::targetSkipped,
    LogEventKind::reopened,
    LogEventKind::intermission,
    LogEventKind::gameEnded,
    LogEventKind::gameNumberChanged,
};

bool isPlayLine(const LogEntry* entry)
{
    const std::optional<LogEventKind> kind = entry->kind();
    return kind && std::find(wipedKinds.begin(), wipedKinds.end(), *kind) != wipedKinds.end();
}

// Takes a copy: removing a record takes it out of the list it came from.
template <class T> void removeAll(ObjectContext& context, std::vector<T*> records)
{
    for (T* record : records) {
        context.remove(record);
    }
}

void resetGame(ObjectContext& context, Game* game)
{
    removeAll(context, game->draws());
    game->setStatus(GameStatus::upcoming);
    game->setStartedAt(std::nullopt);
    game->setFinishedAt(std::nullopt);
    for (Target* goal : game->targets()) {
        removeAll(context, goal->claims());
        goal->setStatus(TargetStatus::toPlay);
        goal->setClosedAt(std::nullopt);
    }
}
} // namespace

void GameNightController::clearHallDisplay()
{
    clearHallHold();
    if (m_announcementTask) {
        m_announcementTask->stop();
    }
    setWinAnnouncement(std::nullopt);
}

void GameNightController::endRehearsal()
{
    GameNight* night = requireEditableNight();
    if (!night->rehearsalLogStart()) {
        return;
    }
    const qint64 mark = *night->rehearsalLogStart();
    clearHallDisplay();
    for (Game* game : night->games()) {
        resetGame(m_context, game);
    }
    const std::vector<Game*> program = night->sortedGames();
    night->setCurrentGameID(program.empty() ? std::nullopt : std::optional<QUuid>(program.front()->id()));
    night->setWelcomeOver(false);
    night->setInIntermission(false);
    night->setParticipantCount(0);
    std::vector<LogEntry*> wiped;
    std::copy_if(night->log().begin(), night->log().end(), std::back_inserter(wiped), [mark](const LogEntry* e) {
        return e->sequence() > mark && isPlayLine(e);
    });
    removeAll(m_context, std::move(wiped));
    // The journal counter is not wound back: the lines written next never reuse a wiped sequence.
    night->setRehearsalLogStart(std::nullopt);
    appendLog(
        LogEventKind::rehearsal,
        QStringLiteral("Fin de la répétition : tirages, gagnants et entractes remis à zéro, retour à la partie 1"));
    save();
}
