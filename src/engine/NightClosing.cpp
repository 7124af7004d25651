// The end of a loto: closing it when the prize giving begins, closing it for good, deleting it.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <QDir>
#include <QFileInfo>

namespace
{
QString plural(qint64 count)
{
    return count >= 2 ? QStringLiteral("s") : QString();
}

QString winnersOf(const Target* goal)
{
    QStringList winners;
    for (const Claim* claim : goal->validatedClaims()) {
        winners.append(claim->winnerLabel());
    }
    return winners.join(QStringLiteral(" ; "));
}

// The real folder, links resolved, lies strictly inside the root's real folder.
bool liesInside(const QString& path, const QString& root)
{
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realPath = QFileInfo(path).canonicalFilePath();
    return !realRoot.isEmpty() && realPath.startsWith(realRoot + u'/');
}
} // namespace

void GameNightController::closeNight()
{
    GameNight* night = requireEditableNight();
    if (night->rehearsalLogStart() || rehearsalMode()) {
        throw LotoError(LotoError::rehearsalInProgress);
    }
    if (Game* game = currentGame(); game && game->status() == GameStatus::inProgress) {
        finishGame(game, QStringLiteral("Partie %1 arrêtée à la fin de la soirée").arg(game->number()));
    }
    // The claim is dropped as it stands: its goal keeps its status, and the journal says nothing of it.
    if (Claim* claim = openClaim()) {
        claim->setStatus(ClaimStatus::abandoned);
        claim->setDecidedAt(m_context.clock().now());
    }
    logInventory(night);
    night->setStatusRaw(rawText(GameNightStatus::closed));
    night->setInIntermission(false);
    appendLog(LogEventKind::gameNightEnded, QStringLiteral("loto clôturé"));
    save();
    if (m_report) {
        report(QStringLiteral("loto_termine"), closingStatistics(*night, m_context.clock().now()));
    }
}

void GameNightController::finishGame(Game* game, const QString& label)
{
    if (!belongsToOpenNight(game)) {
        return;
    }
    game->setStatus(GameStatus::finished);
    game->setFinishedAt(m_context.clock().now());
    appendLog(LogEventKind::gameEnded, label);
}

void GameNightController::logInventory(GameNight* night)
{
    // The lines go into the open loto's journal: they can only speak of the open loto.
    if (!night || night != m_night) {
        return;
    }
    qint64 prizes = 0;
    qint64 units = 0;
    for (const Game* game : night->sortedGames()) {
        for (const Target* goal : game->sortedTargets()) {
            if (goal->validatedClaims().empty()) {
                continue;
            }
            const QString winners = winnersOf(goal);
            for (const Prize* prize : goal->sortedPrizes()) {
                appendLog(LogEventKind::prizeEdited, prize->summaryLine() + QStringLiteral(" remis à ") + winners);
                ++prizes;
                units = saturatingAdd(units, prize->unitCount());
            }
        }
    }
    if (prizes == 0) {
        return;
    }
    const QString prizesWord =
        prizes == 1 ? QStringLiteral(" lot gagné remis, ") : QStringLiteral(" lots gagnés remis, ");
    appendLog(LogEventKind::gameNightEnded,
              QStringLiteral("Fin de soirée : ") + QString::number(prizes) + prizesWord + QString::number(units) +
                  QStringLiteral(" produit") + plural(units) + QStringLiteral(" sorti") + plural(units) +
                  QStringLiteral(" de l’inventaire"));
}

void GameNightController::finalizeNight()
{
    // A closed loto is what this expects, so the editing guard does not apply.
    if (!m_night) {
        throw LotoError(LotoError::noGameNight);
    }
    if (m_night->status() != GameNightStatus::closed || m_night->finalized()) {
        return;
    }
    m_night->setFinalized(true);
    appendLog(LogEventKind::gameNightEnded, QStringLiteral("Loto clôturé définitivement"));
    save();
}

void GameNightController::deleteNight(GameNight* night, bool abandon)
{
    if (!night || night->isDeleted()) {
        return;
    }
    checkNightDeletable(night, abandon);
    if (night == m_night) {
        // Nothing of the controller may keep pointing at the loto's records once they are gone.
        clearHallDisplay();
        setNight(nullptr);
    }
    removeLotoFolder(night->id());
    // Parts survive their loto by the store's delete rules: they go first, by hand.
    const std::vector<GamePart*> parts = night->parts();
    for (GamePart* part : parts) {
        m_context.remove(part);
    }
    m_context.remove(night);
    save();
}

void GameNightController::checkNightDeletable(const GameNight* night, bool abandon) const
{
    if (night != m_night) {
        return;
    }
    if (night->status() != GameNightStatus::closed && !abandon) {
        throw LotoError(LotoError::gameNotEditable);
    }
    if (openClaim()) {
        throw LotoError(LotoError::verificationInProgress);
    }
}

void GameNightController::removeLotoFolder(const QUuid& nightId) const
{
    const QString folder = m_dataLocation.lotoFolder(nightId);
    // A folder replaced by a link to elsewhere is left alone: only what lies under "GameNights" is removed.
    if (liesInside(folder, m_dataLocation.gameNightsFolder())) {
        QDir(folder).removeRecursively();
    }
}

bool GameNightController::programOver() const
{
    if (!m_night || m_night->games().empty()) {
        return false;
    }
    // Exact texts: a status text that is not one of the known ones is not over.
    const auto& games = m_night->games();
    return std::all_of(games.begin(), games.end(), [](const Game* g) {
        return g->statusRaw() == rawText(GameStatus::finished) || g->statusRaw() == rawText(GameStatus::notPlayed);
    });
}

bool GameNightController::realLotoPlayable() const
{
    return m_night && m_night->status() == GameNightStatus::running && !m_night->imported();
}

GameNight* GameNightController::logNight() const
{
    return activeNight();
}
