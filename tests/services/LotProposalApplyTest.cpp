/*
 * Checks how an assistant's proposal is written into the prizes and how the changes it returns put
 * them back. A request is built from the fixture's loto before the test body runs, proposals name
 * lots and products by the refs of that request, and the outcome is read from the prizes, the last
 * journal line and the engine's revision. The list an apply returns is the input of a restore, so
 * a test that restores has to keep it. A refused call must leave the prizes and the revision as
 * they were.
 */
#include "services/LotProposalApply.h"

#include "services/LotAssistantError.h"
#include "services/PreparedLotRequest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "LotAssistantFixture.h"
#include "LotoErrorCase.h"

namespace
{
using Item = LotAssistantRequest::Item;
using Line = LotChange::Line;
using Contents = std::vector<std::pair<QString, qint64>>;

LotAssistantProposal proposalOf(std::vector<LotAssistantProposal::Lot> lots)
{
    LotAssistantProposal proposal;
    proposal.lots = std::move(lots);
    return proposal;
}

class LotProposalApplyTest : public ::testing::Test
{
protected:
    std::vector<LotChange> apply(const LotAssistantProposal& proposal)
    {
        return applyLotAssistantProposal(f.engine(), proposal, prepared);
    }
    // What a refused call left behind: nothing pending, no save, no journal line.
    void expectUntouched(qint64 revision, qsizetype journal)
    {
        // This holds only when the test has saved its own edits before the refused call, so a test
        // that sets a target's status calls save() first and reads the revision after it.
        EXPECT_FALSE(f.context().hasPendingChanges());
        EXPECT_EQ(f.engine().revision(), revision);
        EXPECT_EQ(f.h.journalSize(), journal);
    }

    LotAssistantFixture f;
    // Members are initialized in declaration order and this one reads f, so it has to stay below
    // it. It is built once per test, so its refs and sent quantities stay those of the starting
    // loto even after the test has changed prizes.
    PreparedLotRequest prepared = buildLotAssistantRequest(f.engine());
};
} // namespace

TEST_F(LotProposalApplyTest, LotsWhoseTotalsAreAsSentKeepTheirItemRecords)
{
    const std::vector<PrizeItem*> before = f.lot(2)->items();
    // Totals per product are compared, not lines or their order: L2 lists P10 before P2, and L3
    // gives one line of 2 for two items of 1, yet neither counts as a change.
    const auto changes = apply(proposalOf({{"L2", {{"P10", 1}, {"P2", 1}}}, {"L3", {{"P3", 2}}}, {"L8", {}}}));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(f.lot(2)->items(), before) << "same records, same order, Ail included";
    EXPECT_EQ(f.lot(3)->items().size(), 2U);
    EXPECT_EQ(f.h.lastJournalLine(), QStringLiteral("Lots finalisés par l’IA : 0 lot modifié"));
}

TEST_F(LotProposalApplyTest, ARewriteMakesOneItemPerProductAndTellsWhatMoved)
{
    const auto changes = apply(proposalOf({{"L1", {{"P4", 2}, {"P2", 1}}}}));
    ASSERT_EQ(changes.size(), 1U);
    const LotChange& change = changes.front();
    EXPECT_EQ(change.prizeID, f.lot(1)->id());
    EXPECT_EQ(change.number, 1);
    EXPECT_EQ(change.position, f.lot(1)->target()->game()->label());
    EXPECT_EQ(change.tirage, QStringLiteral("1 ligne"));
    // Totals before the apply, keyed by product id. Cidre goes from 3 to 1, so 2 show under
    // removed and 1 under kept; Beurre is absent from the proposal and goes whole; Épices is new,
    // so its 2 are added.
    EXPECT_EQ(change.previousItems, (std::map<QUuid, qint64>{{f.p(1)->id(), 1}, {f.p(2)->id(), 3}}));
    EXPECT_EQ(change.removed, (std::vector<Line>{{"Beurre", 1}, {"Cidre", 2}})) << "the label trimmed";
    EXPECT_EQ(change.added, (std::vector<Line>{{"Épices", 2}}));
    EXPECT_EQ(change.kept, (std::vector<Line>{{"Cidre", 1}}));
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(1)), (Contents{{"Cidre", 1}, {"Épices", 2}}));
    EXPECT_EQ(f.h.lastJournalLine(),
              QStringLiteral("Lots finalisés par l’IA : 1 lot modifié ; lot 1 : retiré : Beurre, 2 × Cidre ; "
                             "ajouté : 2 × Épices"));

    // The prizes are fetched again after the restart, so the check reads what was stored and not
    // the objects the apply changed.
    f.h.engine.restart();
    GameNight* night = f.h.engine.engine().night();
    const std::vector<Prize*> prizes = allPrizes(night->sortedGames());
    EXPECT_EQ(LotAssistantFixture::contents(prizes[0]), (Contents{{"Cidre", 1}, {"Épices", 2}})) << "saved";
}

TEST_F(LotProposalApplyTest, ChangesComeByNumberAndARestoreBringsBackUnsentItems)
{
    // L9 is given before L2, and the result is still ordered by prize number. The journal names
    // only Cidre and Lait as removed from lot 2, because Ail was not in the request.
    const auto changes = apply(proposalOf({{"L9", {{"P5", 1}}}, {"L2", {{"P11", 1}}}}));
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].number, 2);
    EXPECT_EQ(changes[1].number, 9);
    EXPECT_EQ(f.h.lastJournalLine(),
              QStringLiteral("Lots finalisés par l’IA : 2 lots modifiés ; lot 2 : retiré : Cidre, Lait ; ajouté : "
                             "Miel ; lot 9 : ajouté : Farine"));
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(2)), (Contents{{"Miel", 1}})) << "Ail, never sent, went too";

    // Ail comes back too, so a change has to carry the full earlier contents of its prize and not
    // just the items sent.
    f.engine().restoreLotsBeforeAssistant(changes);
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(2)), (Contents{{"Ail", 1}, {"Cidre", 1}, {"Lait", 1}}))
        << "back in the order the products were received";
    EXPECT_TRUE(f.lot(9)->items().empty());
    EXPECT_EQ(f.h.lastJournalLine(), QStringLiteral("Lots rétablis comme avant l’IA : 2 lots"));

    f.engine().restoreLotsBeforeAssistant({});
    EXPECT_EQ(f.h.lastJournalLine(), QStringLiteral("Lots rétablis comme avant l’IA : 0 lot"));
}

TEST_F(LotProposalApplyTest, ARestoreSkipsTheProductsAndPrizesGoneSince)
{
    const auto changes = apply(proposalOf({{"L1", {{"P4", 1}}}, {"L10", {{"P4", 1}}}}));
    f.engine().deleteProducts(f.p(1));
    f.engine().removeGame(f.lot(10)->target()->game());
    // Beurre and prize 10 are gone by now. Lot 1 gets its 3 Cidre back without Beurre, and the
    // missing prize raises no error. The journal still says 2 lots, the number of changes handed
    // in.
    f.engine().restoreLotsBeforeAssistant(changes);
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(1)), (Contents{{"Cidre", 3}}));
    EXPECT_EQ(f.h.lastJournalLine(), QStringLiteral("Lots rétablis comme avant l’IA : 2 lots"));
}

TEST_F(LotProposalApplyTest, ARefusedProposalChangesNothing)
{
    const qint64 revision = f.engine().revision();
    const qsizetype journal = f.h.journalSize();
    try {
        // One unknown product refuses the whole proposal, so the valid line for L5 must not be
        // applied either.
        apply(proposalOf({{"L1", {{"P99", 1}}}, {"L5", {{"P4", 1}}}}));
        FAIL() << "refused";
    } catch (const LotAssistantError& error) {
        EXPECT_EQ(error, LotAssistantError::rejected({QStringLiteral("Produit inconnu dans L1 : P99.")}));
    }
    EXPECT_TRUE(f.lot(5)->items().empty());
    expectUntouched(revision, journal);

    // L99 is an unknown ref that would bring a rejection by itself, which lets the error tell the
    // two checks apart.
    f.engine().setPreparationLocked(true);
    EXPECT_EQ(lotoErrorOf([&] {
                  apply(proposalOf({{"L99", {}}}));
              }),
              LotoError::lotoAlreadyStarted)
        << "the loto is checked before the proposal";
}

TEST_F(LotProposalApplyTest, ALockedPrizeMetHalfwayLeavesEveryPrizeAsItWas)
{
    f.lot(5)->target()->setStatus(TargetStatus::closed);
    f.engine().save();
    const qint64 revision = f.engine().revision();
    const qsizetype journal = f.h.journalSize();

    // The refs and quantities are valid here; only the closed target of prize 5 stands in the way.
    // L1 is named first, so finding its old contents afterwards shows that no part of the proposal
    // was kept.
    EXPECT_EQ(lotoErrorOf([&] {
                  apply(proposalOf({{"L1", {{"P4", 1}}}, {"L5", {{"P4", 1}}}}));
              }),
              LotoError::prizeLocked);
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(1)), (Contents{{" Beurre\t", 1}, {"Cidre", 3}}));
    expectUntouched(revision, journal);

    f.lot(5)->target()->setStatus(TargetStatus::toPlay);
    f.engine().save();
    const auto changes = apply(proposalOf({{"L1", {{"P4", 1}}}, {"L5", {{"P4", 1}}}}));
    // A skipped target locks its prize against a restore as a closed one does against an apply.
    // Lot 1 is not locked itself, yet it must keep its 1 Épices because the restore is all or
    // nothing.
    f.lot(5)->target()->setStatus(TargetStatus::skipped);
    f.engine().save();
    const qint64 applied = f.engine().revision();
    EXPECT_EQ(lotoErrorOf([&] { f.engine().restoreLotsBeforeAssistant(changes); }), LotoError::prizeLocked);
    EXPECT_EQ(LotAssistantFixture::contents(f.lot(1)), (Contents{{"Épices", 1}}));
    expectUntouched(applied, f.h.journalSize());

    f.h.engine.restart();
    const std::vector<Prize*> prizes = allPrizes(f.h.engine.engine().night()->sortedGames());
    EXPECT_EQ(LotAssistantFixture::contents(prizes[0]), (Contents{{"Épices", 1}})) << "the store file as it was";
}
