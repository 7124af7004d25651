/*
 * Turns the program into a flat list of printed prizes and sorts the donors of a prize into the
 * credits on its strip. The list follows the sorted order of games, draw goals and prizes. The
 * credits start from productDonors, whose names are then looked up among the partners; both sides
 * must pass through partnerNameKey, or equal names would miss each other.
 */
#include "documents/VoucherList.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsor.h"
#include "model/Target.h"
#include "model/Text.h"

#include <QSet>

namespace
{
QSet<QString> partnerNames(const std::vector<Sponsor>& partners, std::initializer_list<Sponsor::Role> roles)
{
    QSet<QString> names;
    for (const Sponsor& partner : partners) {
        if (std::find(roles.begin(), roles.end(), partner.role) != roles.end()) {
            names.insert(VoucherList::partnerNameKey(partner.name));
        }
    }
    return names;
}

// `inNames` picks the side: true keeps the donors found in `names`, false those absent from it.
// The donor's own text is returned, not its key.
QStringList donorsWhere(const Prize& prize, const QSet<QString>& names, bool inNames)
{
    QStringList result;
    for (const QString& donor : VoucherList::productDonors(prize)) {
        if (names.contains(VoucherList::partnerNameKey(donor)) == inNames) {
            result.append(donor);
        }
    }
    return result;
}

std::optional<qint64> subPartOf(const Game& game)
{
    if (!game.part() || game.part()->games().size() < 2) {
        return std::nullopt;
    }
    return game.numberInPart();
}
} // namespace

QString VoucherList::partnerNameKey(const QString& name)
{
    // Composing turns "e" followed by U+0301 into the single character U+00E9, so plain equality
    // and the hash of QSet are enough to compare names.
    return trimBlanks(name).normalized(QString::NormalizationForm_C);
}

QString VoucherList::noPrizeText()
{
    return QStringLiteral("Aucun lot saisi dans le programme.");
}

std::vector<PrizeVoucher> VoucherList::prizeVouchers(const GameNight& night)
{
    std::vector<PrizeVoucher> vouchers;
    for (const Game* game : night.sortedGames()) {
        // Only a game set aside by its stored status; any other text is still to be printed.
        if (game->statusRaw() == rawText(GameStatus::notPlayed)) {
            continue;
        }
        for (const Target* target : game->sortedTargets()) {
            // Claims belong to the draw goal, not to one prize, so when a goal has several prizes
            // each voucher carries the same winners.
            const std::vector<Claim*> winners = target->validatedClaims();
            for (Prize* prize : target->sortedPrizes()) {
                vouchers.push_back({prize->number().value_or(0),
                                    game->partNumber(),
                                    subPartOf(*game),
                                    target->kind(),
                                    prize,
                                    winners});
            }
        }
    }
    return vouchers;
}

QStringList VoucherList::productDonors(const Prize& prize)
{
    QStringList donors;
    QSet<QString> seen;
    for (const PrizeItem* item : prize.items()) {
        if (!item->product()) {
            continue;
        }
        const QString donor = trimBlanks(item->product()->donor());
        // The key decides what is a repeat, but the first spelling met is the one printed.
        if (!donor.isEmpty() && !seen.contains(partnerNameKey(donor))) {
            seen.insert(partnerNameKey(donor));
            donors.append(donor);
        }
    }
    return donors;
}

QStringList VoucherList::giftDonors(const Prize& prize, const std::vector<Sponsor>& partners)
{
    // With supplier A, sponsor B and donors A, B and C, only C is a gift donor, and
    // purchaseSuppliers returns A. A name listed under both roles is still credited as a supplier
    // there.
    return donorsWhere(prize, partnerNames(partners, {Sponsor::Role::supplier, Sponsor::Role::sponsor}), false);
}

QStringList VoucherList::purchaseSuppliers(const Prize& prize, const std::vector<Sponsor>& partners)
{
    return donorsWhere(prize, partnerNames(partners, {Sponsor::Role::supplier}), true);
}

std::vector<StripGroup> VoucherList::stripGroups(const Prize& prize, const std::vector<Sponsor>& partners)
{
    std::vector<StripGroup> groups;
    const QStringList gifts = giftDonors(prize, partners);
    if (!gifts.isEmpty()) {
        groups.push_back({QStringLiteral("Offert par"), gifts});
    }
    const QStringList purchases = purchaseSuppliers(prize, partners);
    if (!purchases.isEmpty()) {
        groups.push_back({QStringLiteral("Acheté chez"), purchases});
    }
    return groups;
}
