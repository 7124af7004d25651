/*
 * Checks what is sent to the assistant and how the engine remembers what was already sent. A
 * request is built from the night's usable products and its prizes, written in one canonical JSON
 * form and hashed into a fingerprint. Recording a pass stores fingerprints on the night and raises
 * its pass count, and a later request counts as passed when its fingerprint is among those stored.
 * The order matters: the sent fingerprint is taken before the proposal is applied, and the pass is
 * recorded after it.
 */
#include "services/PreparedLotRequest.h"

#include "services/LotAssistantError.h"
#include "services/LotAssistantFingerprint.h"
#include "services/LotAssistantPasses.h"
#include "services/LotProposalApply.h"

#include <cmath>
#include <gtest/gtest.h>

#include "LotAssistantFixture.h"
#include "LotoErrorCase.h"

namespace
{
using Item = LotAssistantRequest::Item;

// Gives the case of the LotAssistantError raised by a build, or nullopt when the build succeeds. A
// LotoError is not caught here and goes through to the caller, which is why the locked preparation
// is tested with lotoErrorOf instead.
std::optional<LotAssistantError::Case> assistantErrorOf(GameNightController& engine)
{
    try {
        buildLotAssistantRequest(engine);
    } catch (const LotAssistantError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}
} // namespace

TEST(PreparedLotRequest, ProductsAreTheUsableOnesAndLotsKeepTheirPlaceAmongAllPrizes)
{
    LotAssistantFixture f;
    const PreparedLotRequest prepared = buildLotAssistantRequest(f.engine());
    const LotAssistantRequest& request = prepared.request;

    EXPECT_EQ(request.title, QStringLiteral("Loto d’hiver"));
    EXPECT_EQ(request.instructions, QStringLiteral("• Pas de vin\n")) << "sent as stored";
    EXPECT_EQ(request.minProductsPerLot, 2);
    ASSERT_EQ(request.products.size(), 11U) << "Ail, of quantity 0, is left out";
    // The label loses the blanks it is stored with, but the donor is sent exactly as stored,
    // spaces included.
    const LotAssistantRequest::Product beurre{
        QStringLiteral("P1"), QStringLiteral("Beurre"), 3, 2.5, QStringLiteral("  Ferme  ")};
    EXPECT_EQ(request.products[0], beurre);
    EXPECT_EQ(request.products[1].ref, QStringLiteral("P2"));
    EXPECT_EQ(request.products[1].label, QStringLiteral("Cidre"));
    EXPECT_EQ(prepared.productIDsByRef.at(QStringLiteral("P10")), f.p(10)->id());
    EXPECT_EQ(prepared.availableByRef.at(QStringLiteral("P2")), 5);

    ASSERT_EQ(request.lots.size(), 12U);
    const LotAssistantRequest::Lot& second = request.lots[1];
    // Items follow the order of the products, so P2 precedes P10, unlike the stock messages of the
    // validator, which sort refs as text.
    EXPECT_EQ(second.items, (std::vector<Item>{{QStringLiteral("P2"), 1}, {QStringLiteral("P10"), 1}}))
        << "P2 before P10, the item of Ail left out";
    // The sent items are also kept by ref, the form in which the validator takes the lots as sent.
    EXPECT_EQ(prepared.sentItemsByRef.at(QStringLiteral("L2")), second.items);
    EXPECT_EQ(request.lots[2].items, (std::vector<Item>{{QStringLiteral("P3"), 1}, {QStringLiteral("P3"), 1}}))
        << "two items of one product stay two";
    // An empty prize is still sent and still uses up its number. Dropping it would shift the refs
    // that follow, and a proposal could not fill it.
    const LotAssistantRequest::Lot& eighth = request.lots[7];
    EXPECT_EQ(eighth.ref, QStringLiteral("L8"));
    EXPECT_EQ(eighth.number, 8);
    EXPECT_TRUE(eighth.items.empty());
    EXPECT_EQ(prepared.prizeIDsByRef.at(QStringLiteral("L8")), f.lot(8)->id());

    const LotAssistantRequest::Lot& first = request.lots[0];
    EXPECT_EQ(first.position, f.lot(1)->target()->game()->label());
    EXPECT_EQ(first.tirage, QStringLiteral("1 ligne"));
    EXPECT_FALSE(first.fullCardOnly);
    EXPECT_FALSE(first.lastJeu);
    EXPECT_EQ(request.lots[9].tirage, QStringLiteral("Carton plein"));
    EXPECT_TRUE(request.lots[9].fullCardOnly);
    EXPECT_EQ(request.lots[11].tirage, QStringLiteral("Malchanceux"));
    EXPECT_TRUE(request.lots[10].lastJeu && request.lots[11].lastJeu);
    EXPECT_EQ(prepared.nightID, f.night->id());
}

TEST(PreparedLotRequest, LabelsAreSentWithoutTheirBlanksAndABlankLabelIsNoProduct)
{
    LotAssistantFixture f;
    // No-break, narrow no-break and thin spaces, as imported lists and dictations bring them.
    f.p(11)->setLabel(QStringLiteral("\u00A0\tMiel de pays\u202F "));
    // Blanking product 10 removes it from the request and moves the next one up: refs are numbered
    // over the products kept, so Miel, which was P11, becomes P10. A ref therefore has meaning
    // only with the request it was built for.
    f.p(10)->setLabel(QStringLiteral("\u00A0\u2009\u202F"));
    f.engine().save();
    const LotAssistantRequest& request = buildLotAssistantRequest(f.engine()).request;
    ASSERT_EQ(request.products.size(), 10U) << "a label of blanks only is not sent";
    EXPECT_EQ(request.products.back().label, QStringLiteral("Miel de pays"));
    EXPECT_EQ(request.products.back().ref, QStringLiteral("P10"));
    // The engine's own list of usable products must leave out the blank label as well, or its
    // count would differ from what is sent.
    EXPECT_EQ(f.engine().usableProducts().size(), 10U);
}

TEST(PreparedLotRequest, ARequestIsRefusedWithoutAnythingToFinalizeOrOnceThePreparationIsOver)
{
    {
        ServiceHarness h;
        h.engine.engine().addEmptyPrize(h.night->sortedGames().front()->sortedTargets().front());
        InventoryProduct* cidre = h.engine.context().make<InventoryProduct>(QStringLiteral("Cidre"), 2, 1.0, QString());
        // The night now has a usable product and a prize, so the missing items are the one thing
        // left to refuse.
        h.night->appendProduct(cidre);
        EXPECT_EQ(assistantErrorOf(h.engine.engine()), LotAssistantError::Case::nothingToFinalize)
            << "no prize holds an item";
    }
    LotAssistantFixture f;
    f.engine().setPreparationLocked(true);
    EXPECT_EQ(lotoErrorOf([&] { buildLotAssistantRequest(f.engine()); }), LotoError::lotoAlreadyStarted);
    // Unlocked again so that the next refusal comes from the stock and not from the lock. The
    // prizes keep their items, which shows that items alone are not enough for a request.
    f.engine().setPreparationLocked(false);
    for (InventoryProduct* product : f.products) {
        product->setQuantity(0);
    }
    EXPECT_EQ(assistantErrorOf(f.engine()), LotAssistantError::Case::nothingToFinalize) << "no usable product";
}

TEST(PreparedLotRequest, TheCanonicalFormSortsKeysAndWritesNumbersAndTextsOneWay)
{
    LotAssistantRequest request;
    request.title = QStringLiteral("Lo\"to\\ é\n\u0001");
    request.products = {{QStringLiteral("P1"), QStringLiteral("Miel"), 3, 2.5, QString()},
                        {QStringLiteral("P2"), QStringLiteral("Vin"), 1, 3.0, QStringLiteral("/")}};
    request.lots = {{QStringLiteral("L1"),
                     1,
                     QStringLiteral("Partie 1"),
                     QStringLiteral("1 ligne"),
                     false,
                     true,
                     {{QStringLiteral("P1"), 2}}}};
    // Keys are in alphabetical order, there is no spacing, and 3.0 is written as 3. Quotes,
    // backslashes and control characters are escaped, while the slash and é are left as they are,
    // é in UTF-8. The fingerprint depends on this text, so any difference in it would make stored
    // fingerprints stop matching requests that have not changed.
    EXPECT_EQ(canonicalLotAssistantJson(request),
              QByteArray(R"({"instructions":"","lots":[{"fullCardOnly":false,"items":[{"product":"P1","quantity":2}],)"
                         R"("lastJeu":true,"number":1,"position":"Partie 1","ref":"L1","tirage":"1 ligne"}],)"
                         R"("minProductsPerLot":2,"products":[{"donor":"","label":"Miel","quantity":3,"ref":"P1",)"
                         R"("unitPrice":2.5},{"donor":"/","label":"Vin","quantity":1,"ref":"P2","unitPrice":3}],)"
                         R"("title":"Lo\"to\\ )") +
                  QStringLiteral("é").toUtf8() + R"(\n\u0001"})");

    // JSON has no way to write NaN, so the request has no canonical text. The fingerprint must
    // still return a value rather than fail.
    request.products[0].unitPrice = std::nan("");
    EXPECT_EQ(lotAssistantFingerprint(request),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"))
        << "a request that cannot be written hashes the empty text";
}

TEST(PreparedLotRequest, TheFixtureLotoHasItsFingerprintEveryTime)
{
    LotAssistantFixture f;
    const QString fingerprint = lotAssistantFingerprint(buildLotAssistantRequest(f.engine()).request);
    // A fixed value guards the whole chain: changing the fixture's products, prizes or texts, or
    // the canonical form, changes it. The canonical form carries refs such as P1 and L1 but no
    // ids, so ids that differ between runs have no effect.
    EXPECT_EQ(fingerprint, QStringLiteral("4f201715dbd50f344480729f0b53a431c24c8f70918f13c9f0c74471f1bd5e17"));
    EXPECT_EQ(lotAssistantFingerprint(buildLotAssistantRequest(f.engine()).request), fingerprint);
}

TEST(PreparedLotRequest, PassesLeftCountDownFromTwentyAndStopAtZero)
{
    LotAssistantFixture f;
    // The result is 20 less the passes used, held at 0: 19 used leaves 1, and 25 used gives 0
    // rather than -5.
    const std::vector<std::pair<qint64, qint64>> cases{{0, 20}, {19, 1}, {20, 0}, {25, 0}};
    for (const auto& [used, left] : cases) {
        f.night->setLotAssistantPassCount(used);
        EXPECT_EQ(lotAssistantPassesLeft(f.engine()), left) << used;
    }
    ServiceHarness empty;
    // With its night deleted, the engine has no pass count or fingerprints to read. Both calls
    // must still answer, with the full 20 and false.
    empty.engine.engine().deleteNight(empty.night, true);
    EXPECT_EQ(lotAssistantPassesLeft(empty.engine.engine()), 20);
    EXPECT_FALSE(isLotAssistantRequestPassed(empty.engine.engine()));
}

TEST(PreparedLotRequest, ARequestIsPassedUntilTheInstructionsProductsOrLotsChange)
{
    LotAssistantFixture f;
    GameNightController& engine = f.engine();
    EXPECT_FALSE(isLotAssistantRequestPassed(engine)) << "no pass yet";
    const PreparedLotRequest prepared = buildLotAssistantRequest(engine);
    // Taken before the apply, which puts 2 of P4 in the empty L8 and so changes what a new request
    // would contain.
    const QString sent = lotAssistantFingerprint(prepared.request);
    LotAssistantProposal proposal;
    proposal.lots = {{QStringLiteral("L8"), {{QStringLiteral("P4"), 2}}}};
    const std::vector<LotChange> changes = applyLotAssistantProposal(engine, proposal, prepared);
    // Stores two fingerprints, the sent one first and then that of a request built from the lots
    // as they now stand. The second makes the filled L8 count as passed, and the first does the
    // same once L8 is emptied by the restore.
    recordLotAssistantPass(engine, sent);

    EXPECT_EQ(f.night->lotAssistantPassCount(), 1);
    ASSERT_EQ(f.night->lotAssistantPassed().size(), 2);
    EXPECT_EQ(f.night->lotAssistantPassed().front(), sent);
    EXPECT_TRUE(isLotAssistantRequestPassed(engine)) << "as the assistant left the lots";

    // Each edit from here on is undone before the next one, so a false answer can only come from
    // the edit just made.
    engine.setLotInstructions(QStringLiteral("• Pas de vin!\n"));
    EXPECT_FALSE(isLotAssistantRequestPassed(engine)) << "one instruction character";
    engine.setLotInstructions(QStringLiteral("• Pas de vin\n"));
    EXPECT_TRUE(isLotAssistantRequestPassed(engine));
    engine.setProductDonor(f.p(5), QStringLiteral("Moulin"));
    EXPECT_FALSE(isLotAssistantRequestPassed(engine)) << "one product";
    engine.setProductDonor(f.p(5), QString());
    engine.placeProductUnit(f.p(6), f.lot(9));
    EXPECT_FALSE(isLotAssistantRequestPassed(engine)) << "one item";
    // Moving the item to no prize takes it out of lot 9, which is empty again as it was in the
    // request.
    engine.movePrizeItem(f.lot(9)->items().front(), nullptr);

    engine.restoreLotsBeforeAssistant(changes);
    EXPECT_TRUE(isLotAssistantRequestPassed(engine)) << "restored as sent";
    f.h.engine.restart();
    // A request is refused while the preparation is locked, so it is unlocked before asking
    // whether the current one has passed.
    f.h.engine.engine().setPreparationLocked(false);
    EXPECT_TRUE(isLotAssistantRequestPassed(f.h.engine.engine())) << "kept in the store file";
    EXPECT_EQ(f.h.engine.engine().night()->lotAssistantPassCount(), 1) << "a restore gives no pass back";
}

TEST(PreparedLotRequest, RecordingWhenNoRequestCanBeBuiltKeepsTheSentFingerprintAlone)
{
    LotAssistantFixture f;
    // Earlier fingerprints are replaced, not added to, so neither of these two may remain
    // afterwards.
    f.night->setLotAssistantPassed({QStringLiteral("old"), QStringLiteral("older")});
    f.engine().setPreparationLocked(true);
    // The lock prevents building a second request, and that refusal must not reach the caller. The
    // pass was still used, so the sent fingerprint is stored and the count goes up by 1.
    recordLotAssistantPass(f.engine(), QStringLiteral("sent"));
    EXPECT_EQ(f.night->lotAssistantPassed(), QStringList{QStringLiteral("sent")});
    EXPECT_EQ(f.night->lotAssistantPassCount(), 1);
}
