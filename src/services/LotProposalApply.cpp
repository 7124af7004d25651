/*
 * Turns a proposal into one batch of lot rewrites, each pairing a prize with its product totals
 * before and after. The guard and the validation both come before the single engine call that
 * writes, so a refusal leaves no lot half done.
 */
#include "services/LotProposalApply.h"

#include "engine/GameNightController.h"
#include "model/Saturating.h"
#include "services/LotAssistantError.h"
#include "services/LotProposalValidation.h"
#include "services/PreparedLotRequest.h"

// Two lines of one product merge: P1 x 2 and P1 x 3 give P1 = 5. Splitting or reordering lines
// therefore makes no difference to the totals, and a huge sum stops at the limit instead of
// wrapping.
RefTotals lineTotalsByRef(const std::vector<LotAssistantRequest::Item>& items)
{
    RefTotals totals;
    for (const LotAssistantRequest::Item& item : items) {
        totals[item.product] = saturatingAdd(totals[item.product], item.quantity);
    }
    return totals;
}

std::vector<LotChange> applyLotAssistantProposal(GameNightController& engine,
                                                 const LotAssistantProposal& proposal,
                                                 const PreparedLotRequest& prepared)
{
    engine.requireLotsEditable();
    const QStringList issues = validateLotAssistantProposal(proposal.lots,
                                                            prepared.productIDsByRef,
                                                            prepared.prizeIDsByRef,
                                                            prepared.availableByRef,
                                                            prepared.sentItemsByRef);
    if (!issues.isEmpty()) {
        throw LotAssistantError::rejected(issues);
    }
    std::vector<LotRewrite> rewrites;
    for (const LotAssistantProposal::Lot& lot : proposal.lots) {
        const auto prizeID = prepared.prizeIDsByRef.find(lot.lot);
        // Validation has already rejected unknown lots; this test keeps the iterator from being
        // dereferenced at the end of the map.
        if (prizeID == prepared.prizeIDsByRef.end()) {
            continue;
        }
        const auto sent = prepared.sentItemsByRef.find(lot.lot);
        // A lot with no sent entry counts as empty before the rewrite.
        rewrites.push_back({prizeID->second,
                            sent == prepared.sentItemsByRef.end() ? RefTotals{} : lineTotalsByRef(sent->second),
                            lineTotalsByRef(lot.items)});
    }
    return engine.applyLotRewrites(rewrites, prepared.productIDsByRef);
}
