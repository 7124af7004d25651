// The presenter's decisions on a claim, the cancelling of a win, and the win shown in the hall.

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Clock.h"
#include "model/Game.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"

namespace
{
constexpr qint64 announcementMs = 7000;
} // namespace

void GameNightController::settleAfterDecision(Target* goal)
{
    // The draw stays frozen while the goal has a winner: it must be closed, or the win cancelled.
    goal->setStatus(goal->validatedClaims().empty() ? TargetStatus::inProgress : TargetStatus::wonOpen);
}

void GameNightController::validateWin()
{
    Claim* claim = openClaim();
    Target* goal = claim ? claim->target() : nullptr;
    if (!goal || !goal->game()) {
        throw LotoError(LotoError::noVerification);
    }
    const TargetKind kind = goal->kind();
    if (remainingDraws(goal) != 0) {
        throw LotoError::notEnoughDrawsFor(minimumDraws(kind), targetDrawCount(goal), kind);
    }
    claim->setStatus(ClaimStatus::validated);
    claim->setDecidedAt(m_context.clock().now());
    goal->setStatus(TargetStatus::wonOpen);

    QStringList prizes;
    for (const Prize* prize : goal->sortedPrizes()) {
        prizes.append(prize->summaryLine());
    }
    const QString prizesText = prizes.isEmpty() ? QStringLiteral("lot à préciser") : prizes.join(QStringLiteral(", "));
    appendLog(LogEventKind::validation,
              QStringLiteral("Gain validé « ") + label(goal->kind()) + QStringLiteral(" » : ") + claim->winnerLabel() +
                  QStringLiteral(" — ") + prizesText + claimSummary(claim));
    showWinAnnouncement({QUuid::createUuid(), kind, claim->shortWinnerLabel(), prizes});
    save();
}

void GameNightController::rejectClaim(const QString& reason)
{
    Claim* claim = openClaim();
    if (!claim) {
        throw LotoError(LotoError::noVerification);
    }
    const QString stored = trimWhitespace(reason);
    claim->setRejectionReason(stored);
    claim->setStatus(ClaimStatus::rejected);
    claim->setDecidedAt(m_context.clock().now());
    Target* goal = claim->target();
    settleAfterDecision(goal);
    const QString reasonPart = stored.isEmpty() ? QString() : QStringLiteral(" (") + stored + u')';
    appendLog(LogEventKind::rejected,
              QStringLiteral("Réclamation rejetée « ") + label(goal->kind()) + QStringLiteral(" » : ") +
                  claim->winnerLabel() + reasonPart + claimSummary(claim) + QStringLiteral(". Le tirage reprend."));
    save();
}

void GameNightController::abandonVerification()
{
    Claim* claim = openClaim();
    if (!claim) {
        throw LotoError(LotoError::noVerification);
    }
    Target* goal = claim->target();
    if (claim->isEmpty()) {
        // The record stays readable until after this save and the current event: a sheet may still hold it.
        m_context.remove(claim);
        appendLog(LogEventKind::claimAbandoned, QStringLiteral("Vérification fermée sans saisie"));
    } else {
        claim->setStatus(ClaimStatus::abandoned);
        claim->setDecidedAt(m_context.clock().now());
        appendLog(LogEventKind::claimAbandoned,
                  QStringLiteral("Vérification abandonnée sans décision : ") + claim->winnerLabel());
    }
    settleAfterDecision(goal);
    save();
}

void GameNightController::cancelWin(Claim* claim)
{
    // Every refusal comes before the play guard opens a rehearsal, so that a refused cancel journals nothing.
    requirePlayableNight();
    Target* goal = belongsToOpenNight(claim) ? claim->target() : nullptr;
    if (!goal || claim->status() != ClaimStatus::validated || goal->status() != TargetStatus::wonOpen) {
        throw LotoError(LotoError::winNotCancellable);
    }
    beginRehearsal();
    // The moment of the validation is kept: the recap still tells when the win was called.
    claim->setStatus(ClaimStatus::cancelled);
    settleAfterDecision(goal);
    appendLog(LogEventKind::winCancelled,
              QStringLiteral("Gain annulé « ") + label(goal->kind()) + QStringLiteral(" » : ") + claim->winnerLabel() +
                  QStringLiteral(" — lot de consolation à remettre"));
    save();
}

void GameNightController::setWinAnnouncement(const std::optional<WinAnnouncement>& announcement)
{
    if (m_winAnnouncement == announcement) {
        return;
    }
    m_winAnnouncement = announcement;
    emit winAnnouncementChanged();
}

void GameNightController::showWinAnnouncement(const WinAnnouncement& announcement)
{
    setWinAnnouncement(announcement);
    timer(m_announcementTask).start(announcementMs, [this] { setWinAnnouncement(std::nullopt); });
}
