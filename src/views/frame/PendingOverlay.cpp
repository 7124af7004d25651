/*
 * Works out from the controller's state which card, if any, covers the admin window. Nothing is
 * stored: the result holds plain pointers to the model's records and is good only while those
 * exist.
 */
#include "views/frame/PendingOverlay.h"

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"
#include "model/Text.h"

QString PendingOverlay::identity() const
{
    // `kind` decides which pointer is followed: a verification needs `claim`, a win needs
    // `target`.
    if (kind == Kind::verification) {
        return QStringLiteral("verification-") + uuidText(claim->id());
    }
    return QStringLiteral("win-") + uuidText(target->id());
}

std::optional<PendingOverlay> pendingOverlay(const GameNightController& ctl)
{
    const Game* game = ctl.currentGame();
    Target* target = game ? game->activeTarget() : nullptr;
    if (!target) {
        return std::nullopt;
    }
    if (Claim* claim = target->claimInProgress()) {
        return PendingOverlay{PendingOverlay::Kind::verification, claim, target};
    }
    if (ctl.playPhase() == PlayPhase::won) {
        return PendingOverlay{PendingOverlay::Kind::win, nullptr, target};
    }
    return std::nullopt;
}
