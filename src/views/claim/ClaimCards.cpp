/*
 * Chooses the card for an overlay by its kind; the factory captures its four arguments by
 * reference, so they must outlive it.
 */
#include "views/claim/ClaimCards.h"

#include "views/claim/VerificationSheet.h"
#include "views/claim/WinSheet.h"
#include "views/frame/PendingOverlay.h"

ClaimOverlay::CardFactory
claimCards(AdminThemed& look, GameNightController& ctl, Interface& interface, UserDefaults& defaults)
{
    return [&look, &ctl, &interface, &defaults](const PendingOverlay& overlay) -> QWidget* {
        if (overlay.kind == PendingOverlay::Kind::verification) {
            // The claim must be set here, as the target must be below.
            return new VerificationSheet(look, ctl, defaults, *overlay.claim);
        }
        return new WinSheet(look, ctl, interface, *overlay.target);
    };
}
