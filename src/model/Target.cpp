/*
 * Keeps one goal of a game with its prizes and claims, and the links between them. Both lists
 * change only through relink(), which is given the child's pointer and the parent's list together
 * so that the two sides agree. The sorted and filtered views are built anew on each call and leave
 * the lists as they are.
 */
#include "model/Target.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Sorting.h"

Target::Target(ObjectContext& context)
    : Record(context)
{}

// A new target starts as still to play; it is not tied to a game here.
Target::Target(ObjectContext& context, TargetKind kind, qint64 order)
    : Record(context)
    , m_kindRaw(rawText(kind))
    , m_order(order)
    , m_statusRaw(rawText(TargetStatus::toPlay))
{}

void Target::appendPrize(Prize* prize)
{
    relink(prize, &Prize::m_target, &Target::m_prizes, this);
}

void Target::removePrize(Prize* prize)
{
    // Without this test, a prize that belongs to another target would be unlinked from that one.
    if (prize->m_target == this) {
        relink(prize, &Prize::m_target, &Target::m_prizes, static_cast<Target*>(nullptr));
    }
}

void Target::appendClaim(Claim* claim)
{
    relink(claim, &Claim::m_target, &Target::m_claims, this);
}

void Target::removeClaim(Claim* claim)
{
    // The same guard as for prizes: another target's claim is left alone.
    if (claim->m_target == this) {
        relink(claim, &Claim::m_target, &Target::m_claims, static_cast<Target*>(nullptr));
    }
}

std::vector<Prize*> Target::sortedPrizes() const
{
    return sortedBy(m_prizes, &Prize::order);
}

std::vector<Claim*> Target::sortedClaims() const
{
    return sortedBy(m_claims, &Claim::timestamp);
}

std::vector<Claim*> Target::sortedClaimsWithStatus(ClaimStatus status) const
{
    return filtered(sortedClaims(), [status](const Claim& claim) { return claim.status() == status; });
}

std::vector<Claim*> Target::validatedClaims() const
{
    return sortedClaimsWithStatus(ClaimStatus::validated);
}

std::vector<Claim*> Target::rejectedClaims() const
{
    return sortedClaimsWithStatus(ClaimStatus::rejected);
}

Claim* Target::claimInProgress() const
{
    // The engine keeps at most one claim in progress per goal, so the list's own order is enough.
    const auto found = std::find_if(m_claims.begin(), m_claims.end(), [](const Claim* claim) {
        return claim->status() == ClaimStatus::inProgress;
    });
    return found == m_claims.end() ? nullptr : *found;
}

// Visits the children and also the parent game, so a walk over the links can go up as well as
// down.
void Target::forEachLinked(const std::function<void(Record*)>& visit) const
{
    std::for_each(m_prizes.begin(), m_prizes.end(), visit);
    std::for_each(m_claims.begin(), m_claims.end(), visit);
    visitLink(m_game, visit);
}

void Target::applyDeleteRules()
{
    // Prizes and claims go with their target; the game survives and only drops the target from its
    // list.
    deleteAll(m_prizes);
    deleteAll(m_claims);
    if (m_game) {
        m_game->removeTarget(this);
    }
}
