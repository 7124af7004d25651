/*
 * Runs the dictation service with a real web client against a loopback server, so a case scripts
 * an HTTP reply, submits a text, then checks the result, the JSON that was sent and the journal
 * line of the loto. The analyze helpers turn the asynchronous callback into a return value by
 * running the event loop until it fires. A reply therefore has to be scripted before the helper is
 * called. Refusals made before sending carry status 0, whereas errors read from an answer carry
 * its HTTP status.
 */
#include "services/ProductDictationService.h"

#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/StrictJson.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ServiceHarness.h"

namespace
{
using Role = Sponsor::Role;

class ProductDictationServiceTest : public ::testing::Test
{
protected:
    // If the wait runs out, the expectation is recorded as failed and a default error is returned,
    // so the calling test carries on with a failed result instead of reading an empty optional.
    ProductDictationResult analyzeProducts(const QString& text)
    {
        std::optional<ProductDictationResult> result;
        service.analyzeProducts(text, &context, [&](const ProductDictationResult& r) { result = r; });
        EXPECT_TRUE(ServiceHarness::waitFor(result));
        return result.value_or(ProductDictationError{});
    }

    SupplierDictationResult analyzeSuppliers(const QString& text)
    {
        std::optional<SupplierDictationResult> result;
        service.analyzeSuppliers(text, &context, [&](const SupplierDictationResult& r) { result = r; });
        EXPECT_TRUE(ServiceHarness::waitFor(result));
        return result.value_or(ProductDictationError{});
    }

    // Needs at least one request to have reached the server, because back() has no element to
    // return on an empty list. The payload sits under the "request" key of the body.
    QJsonObject lastRequest() const
    {
        return jsonObject(parseJson(h.server.requests().back().body)).value(QLatin1String("request")).toObject();
    }

    void addPartner(const QString& name, Role role) { h.engine.engine().addSponsor(name, role, std::nullopt); }

    void addProduct(const QString& label)
    {
        InventoryProduct* product = h.engine.engine().addProduct();
        h.engine.engine().setProductLabel(product, label);
    }

    // Construction follows this order: the client is built on the harness's web service, and the
    // service on the engine and the client. Moving the harness lower would hand them members not
    // yet constructed.
    ServiceHarness h;
    RemoteProductDictation client{h.web};
    ProductDictationService service{h.engine.engine(), client};
    QObject context;
};

// Each round adds a plain e and a combining acute accent, two UTF-16 units that read as one
// character. A count of 8000 thus has a QString size of 16000, which tells a limit in characters
// from one in units.
QString decomposedAccents(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("e\u0301");
    }
    return text;
}
} // namespace

TEST_F(ProductDictationServiceTest, SendsDonorsThenSuppliersAndTheLabelsAlreadyReceived)
{
    // The partners are added as supplier, sponsor, donor, yet the request must list the donor
    // first, then the supplier, and leave the sponsor out. The order therefore comes from the
    // role, not from insertion, and the padded donor name must arrive trimmed.
    addPartner(QStringLiteral("Boulangerie Dupont"), Role::supplier);
    addPartner(QStringLiteral("Mairie"), Role::sponsor);
    addPartner(QStringLiteral(" Ferme Martin\t"), Role::donor);
    addProduct(QStringLiteral("Cidre"));
    // A product without a label must not appear among the existing products.
    addProduct(QString());
    addProduct(QStringLiteral("Pain"));
    h.server.respond(200, R"({"ok":true,"proposal":{"products":[{"label":"miel"}]}})");

    const ProductDictationResult result = analyzeProducts(QStringLiteral("\n  deux pots de miel \n"));

    ASSERT_TRUE(result.ok());
    const QJsonObject request = lastRequest();
    EXPECT_EQ(request.value(QLatin1String("text")).toString(), QStringLiteral("deux pots de miel"));
    EXPECT_EQ(request.value(QLatin1String("partners")).toVariant().toStringList(),
              (QStringList{QStringLiteral("Ferme Martin"), QStringLiteral("Boulangerie Dupont")}));
    EXPECT_EQ(request.value(QLatin1String("existingProducts")).toVariant().toStringList(),
              (QStringList{QStringLiteral("Cidre"), QStringLiteral("Pain")}));
}

TEST_F(ProductDictationServiceTest, CleansTheProposalAndJournalsItsCountAndTokens)
{
    addPartner(QStringLiteral("Ferme Martin"), Role::donor);
    // Three products come in and two go out. The first has its quantity raised from 0 to 1, its
    // price rounded from 0.125 to 0.13 and its origin replaced by the partner's own spelling; the
    // blank label is dropped; the last quantity is capped from 1500 to 999.
    h.server.respond(200,
                     R"({"ok":true,"model":"m","usage":{"input":1200,"output":300},"proposal":{"products":[)"
                     R"({"label":" cidre ","quantity":0,"unitPrice":0.125,"origin":"ferme martin"},)"
                     R"({"label":"  "},{"label":"pain","quantity":1500}]}})");
    const ProductDictationResult result = analyzeProducts(QStringLiteral("cidre et pain"));

    ASSERT_TRUE(result.ok());
    const ProductDictationReply& reply = result.value();
    // Fatal on a wrong size, because the lines below index both elements.
    ASSERT_EQ(reply.proposal.products.size(), 2U);
    EXPECT_EQ(reply.proposal.products[0].label, QStringLiteral("Cidre"));
    EXPECT_EQ(reply.proposal.products[0].quantity, 1);
    EXPECT_DOUBLE_EQ(reply.proposal.products[0].unitPrice, 0.13);
    EXPECT_EQ(reply.proposal.products[0].origin, QStringLiteral("Ferme Martin"));
    EXPECT_EQ(reply.proposal.products[1].quantity, 999);
    EXPECT_EQ(reply.usage, (ProductDictationUsage{1200, 300}));
    // The journal shows the sum of both token counts, 1200 + 300 = 1500, and the number of
    // products left after cleaning.
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Saisie vocale analysée par l’IA (m, 1500 jetons) : 2 produits proposés"));
    EXPECT_EQ(h.night->sortedLog().back()->kind(), LogEventKind::program);

    // Without usage in the reply the token part disappears from the line, and a single product
    // takes the singular.
    h.server.respond(200, R"({"ok":true,"model":"m","proposal":{"products":[{"label":"miel"}]}})");
    ASSERT_TRUE(analyzeProducts(QStringLiteral("miel")).ok());
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Saisie vocale analysée par l’IA (m) : 1 produit proposé"));
}

TEST_F(ProductDictationServiceTest, AProposalLeftEmptyIsJournalledThenFails)
{
    // The server reports success, but its only label is blank and cleaning removes it. The failure
    // is thus decided locally, with status 0, after the answer has been journalled with a count of
    // zero.
    h.server.respond(200, R"({"ok":true,"model":"m","proposal":{"products":[{"label":" \n "}]}})");
    const ProductDictationResult result = analyzeProducts(QStringLiteral("euh"));

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (ProductDictationError{QStringLiteral("empty"), 0}));
    EXPECT_EQ(result.error().message(), QStringLiteral("Aucun produit reconnu dans ce texte."));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Saisie vocale analysée par l’IA (m) : 0 produit proposé"));
    EXPECT_FALSE(service.isRunning());
}

TEST_F(ProductDictationServiceTest, AFailedCallIsJournalledExceptForEmpty)
{
    h.server.closeUnanswered();
    const ProductDictationResult lost = analyzeProducts(QStringLiteral("cidre"));
    EXPECT_EQ(lost.error(), (ProductDictationError{QStringLiteral("network"), 0}));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Saisie vocale : pas de réponse de l’IA (network)"));
    // Drops the script that closes connections before the next reply is set up.
    h.server.clearScripts();

    // When the server itself answers "empty", the error keeps its HTTP status 200 and no line is
    // added.
    const qsizetype journal = h.journalSize();
    h.server.respond(200, R"({"ok":false,"error":"empty"})");
    EXPECT_EQ(analyzeProducts(QStringLiteral("cidre")).error(), (ProductDictationError{QStringLiteral("empty"), 200}));
    EXPECT_EQ(h.journalSize(), journal);

    // The harness unlocked the preparation, so it is locked again before the night is closed. The
    // journal size is read after closing, so that only lines written by the failed call would
    // change it.
    h.engine.engine().setPreparationLocked(true);
    h.engine.engine().closeNight();
    const qsizetype closedJournal = h.journalSize();
    // A 429 whose body is not JSON becomes "model", and a closed night receives no line about it.
    h.server.respond(429, "busy");
    EXPECT_EQ(analyzeProducts(QStringLiteral("cidre")).error(), (ProductDictationError{QStringLiteral("model"), 429}));
    EXPECT_EQ(h.journalSize(), closedJournal);
}

TEST_F(ProductDictationServiceTest, TextsAreCheckedInCharactersBeforeAnythingIsSent)
{
    QSignalSpy running(&service, &ProductDictationService::isRunningChanged);
    const qsizetype journal = h.journalSize();
    EXPECT_EQ(analyzeProducts(QStringLiteral(" \n\t ")).error(), (ProductDictationError{QStringLiteral("empty"), 0}));
    EXPECT_EQ(analyzeSuppliers(QStringLiteral("\n")).error(),
              (ProductDictationError{QStringLiteral("empty-suppliers"), 0}));
    // One character over the limit: 8001 characters, stored as 16002 UTF-16 units.
    const ProductDictationResult tooLong = analyzeProducts(decomposedAccents(8001));
    EXPECT_EQ(tooLong.error(), (ProductDictationError{QStringLiteral("size"), 0}));
    EXPECT_EQ(tooLong.error().message(),
              QStringLiteral("Ce texte est trop long : dictez les produits en plusieurs fois."));
    EXPECT_EQ(analyzeSuppliers(decomposedAccents(8001)).error(), (ProductDictationError{QStringLiteral("size"), 0}));
    // The four refusals above must leave no trace: no request, no change of the running flag, no
    // journal line.
    EXPECT_TRUE(h.server.requests().empty());
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(h.journalSize(), journal);

    h.server.respond(200, R"({"ok":true,"proposal":{"products":[{"label":"éclair"}]}})");
    // The text has 8003 characters with its surrounding blanks and 8000 without them, so it passes
    // only if it is trimmed before being measured.
    EXPECT_TRUE(analyzeProducts(QStringLiteral("  ") + decomposedAccents(8000) + QStringLiteral("\n")).ok());
    ASSERT_EQ(h.server.requests().size(), 1U);
    EXPECT_EQ(lastRequest().value(QLatin1String("text")).toString(), decomposedAccents(8000));
    // One change when the call starts and one when it ends.
    EXPECT_EQ(running.count(), 2);
}

TEST_F(ProductDictationServiceTest, SupplierNamesAreCleanedAgainstEveryPartner)
{
    // For supplier names the request lists the sponsor too, unlike the partners sent with a
    // product dictation, so that a known name is recognised whatever its role.
    addPartner(QStringLiteral("Mairie"), Role::sponsor);
    addPartner(QStringLiteral("Carrefour Market "), Role::supplier);
    // Five names shrink to two. "carrefour market" and "mairie" match partners regardless of case,
    // the second "Dupont" repeats the first, and the two survivors are trimmed and capitalised.
    h.server.respond(200,
                     R"({"ok":true,"model":"m","usage":{"input":10,"output":5},)"
                     R"("proposal":{"names":["carrefour market","dupont","Dupont","mairie","  la poste "]}})");
    const SupplierDictationResult result = analyzeSuppliers(QStringLiteral("dupont, la poste"));

    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().proposal.names, (QStringList{QStringLiteral("Dupont"), QStringLiteral("La poste")}));
    const QJsonObject request = lastRequest();
    EXPECT_EQ(request.value(QLatin1String("kind")).toString(), QStringLiteral("suppliers"));
    EXPECT_EQ(request.value(QLatin1String("existing")).toVariant().toStringList(),
              (QStringList{QStringLiteral("Mairie"), QStringLiteral("Carrefour Market")}));
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Saisie vocale des fournisseurs analysée par l’IA (m, 15 jetons) : 2 noms proposés"));

    // The only name is already a partner, so nothing is left: the answer is journalled with zero
    // names, then reported as an error.
    h.server.respond(200, R"({"ok":true,"model":"m","proposal":{"names":["MAIRIE"]}})");
    EXPECT_EQ(analyzeSuppliers(QStringLiteral("la mairie")).error(),
              (ProductDictationError{QStringLiteral("empty-suppliers"), 0}));
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Saisie vocale des fournisseurs analysée par l’IA (m) : 0 nom proposé"));

    h.server.respond(503, "down");
    EXPECT_EQ(analyzeSuppliers(QStringLiteral("la poste")).error(),
              (ProductDictationError{QStringLiteral("output"), 503}));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Saisie vocale des fournisseurs : pas de réponse de l’IA (output)"));
}

TEST_F(ProductDictationServiceTest, TokenCountsNearTheLimitAreJournalledSaturated)
{
    // Both counts are the largest signed 64-bit value, so a plain sum would overflow. The
    // journalled total must stay at that maximum.
    h.server.respond(200,
                     R"({"ok":true,"model":"m","usage":{"input":9223372036854775807,"output":9223372036854775807},)"
                     R"("proposal":{"products":[{"label":"cidre"}]}})");
    ASSERT_TRUE(analyzeProducts(QStringLiteral("cidre")).ok());
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Saisie vocale analysée par l’IA (m, 9223372036854775807 jetons) : 1 produit proposé"));
}

TEST_F(ProductDictationServiceTest, ACallerGoneWhileTheAnswerIsHeldIsNotCalled)
{
    h.server.hold(200, R"({"ok":true,"model":"m","proposal":{"products":[{"label":"cidre"}]}})");
    bool called = false;
    {
        QObject sheet;
        service.analyzeProducts(QStringLiteral("cidre"), &sheet, [&](const ProductDictationResult&) { called = true; });
        // Makes sure the request is in flight before the block ends and destroys the context
        // object.
        ASSERT_TRUE(h.server.waitForRequests(1));
        EXPECT_TRUE(service.isRunning());
    }
    h.server.release();
    // The callback will not fire, so the end of the call is seen through the running flag. The
    // service must still finish and journal the answer although its caller is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.isRunning(); }, 5000));
    EXPECT_FALSE(called);
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Saisie vocale analysée par l’IA (m) : 1 produit proposé"));
}
