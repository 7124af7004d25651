/*
 * Drives the lot assistant, product dictation and logo search clients against a loopback HTTP
 * server and checks what they report for good, refused, cut and slow answers. The clients share
 * one web service whose address comes from the settings, so a scripted reply goes to whichever of
 * them calls next. A table wraps each typed call and flattens its result into one common shape,
 * which lets the same cases run over all of them. A reply has to be scripted before the call, and
 * the Qt event loop has to turn before a result arrives. The later tests call the clients directly
 * to look at typed payloads, a price that is not finite, an oversized answer and a cancel.
 */
#include "model/StrictJson.h"
#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "services/RemoteLogoSearch.h"
#include "services/RemoteLotAssistant.h"
#include "services/RemoteProductDictation.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace std::chrono_literals;

namespace
{
// What any of the clients answered, in one shape for the tables.
struct Outcome
{
    // These defaults are also what run() returns when no answer came, so a silent client reads as
    // a failure with an empty code and status 0.
    bool ok = false;
    QString code{};
    int status = 0;
    QString model{};
};

// Flattens any client's result. A failure keeps the code and HTTP status of its error and has no
// model. A success leaves the code empty and the status 0 even though the server sent 200, which
// is why the success rows below expect 0.
template <class Result> Outcome outcomeOf(const Result& result)
{
    if (!result.ok()) {
        return {false, result.error().code, result.error().status, {}};
    }
    return {true, {}, 0, result.value().model};
}

struct Client
{
    const char* name;
    // Not unique: products and suppliers post to the same path, so the request body has to tell
    // them apart.
    const char* path;
    // The payload that makes a success, as JSON members.
    const char* payload;
    // Starts the typed call and passes its flattened result on. The lambdas capture the fixture,
    // so a Client must not outlive the test that made it.
    std::function<WebCall(QObject*, std::function<void(const Outcome&)>)> call;
    // The `request` the client must send.
    QJsonObject expectedRequest;
};

class AiClientsTest : public ::testing::Test
{
protected:
    // Points the web service at the loopback server through the settings. The service is already
    // built when this body runs, so the tests depend on the address being looked up later than its
    // construction.
    AiClientsTest()
    {
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        for (const WebEndpoint endpoint :
             {WebEndpoint::lotAssistant, WebEndpoint::productDictation, WebEndpoint::logoSearch}) {
            // One second keeps the held and trickled cases short and stays well under the ten
            // seconds that run() waits, so the client's own time-out is what ends them.
            web.setTimeout(endpoint, 1s);
        }
    }

    // Each expected request is made with the records' own toJson() from the same values as the
    // call beside it. The comparison therefore checks that the request travels intact, not how its
    // fields are spelled.
    std::vector<Client> clients()
    {
        // The requests are captured by value below, since the lambdas run after this function has
        // returned and its locals are gone.
        LotAssistantRequest lotRequest;
        lotRequest.title = QStringLiteral("Loto d’hiver");
        lotRequest.products = {{QStringLiteral("P1"), QStringLiteral("Cidre"), 2, 3.5, QString()}};
        SupplierDictationRequest supplierRequest;
        supplierRequest.text = QStringLiteral("la poste");
        const QStringList partners{QStringLiteral("Martin")};
        const QStringList existing{QStringLiteral("Cidre")};
        return {
            {"lot assistant",
             "/api/lot-assistant",
             R"("proposal":{"lots":[]})",
             [this, lotRequest](QObject* context, std::function<void(const Outcome&)> done) {
                 // The callback is copied into the inner lambda because the answer arrives from
                 // the event loop, after this call has returned.
                 return lotAssistant.propose(
                     lotRequest, context, [done](const LotAssistantResult& r) { done(outcomeOf(r)); });
             },
             lotRequest.toJson()},
            {"products",
             "/api/product-dictation",
             R"("proposal":{"products":[{"label":"cidre"}]})",
             [this, partners, existing](QObject* context, std::function<void(const Outcome&)> done) {
                 return dictation.analyzeProducts(QStringLiteral("deux cidres"),
                                                  partners,
                                                  existing,
                                                  context,
                                                  [done](const ProductDictationResult& r) { done(outcomeOf(r)); });
             },
             ProductDictationRequest{QStringLiteral("deux cidres"), partners, existing}.toJson()},
            {"suppliers",
             "/api/product-dictation",
             R"("proposal":{"names":["La Poste"]})",
             [this, supplierRequest](QObject* context, std::function<void(const Outcome&)> done) {
                 return dictation.analyzeSuppliers(
                     supplierRequest, context, [done](const SupplierDictationResult& r) { done(outcomeOf(r)); });
             },
             supplierRequest.toJson()},
            {"logo search",
             "/api/logo-search",
             R"("logos":[])",
             [this](QObject* context, std::function<void(const Outcome&)> done) {
                 return logoSearch.search({QStringLiteral("Dupont"), QStringLiteral("Rennes")},
                                          context,
                                          [done](const LogoSearchResult& r) { done(outcomeOf(r)); });
             },
             LogoSearchRequest{QStringLiteral("Dupont"), QStringLiteral("Rennes")}.toJson()},
        };
    }

    // Makes one call and spins the event loop until the answer arrives or ten seconds have passed.
    // A missing answer adds a test failure but does not stop the test, so the caller's loop goes
    // on to its next case.
    Outcome run(const Client& client)
    {
        std::optional<Outcome> outcome;
        // The returned WebCall is dropped at once, so a request has to carry on without its
        // handle.
        client.call(&context, [&](const Outcome& o) { outcome = o; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000)) << client.name;
        return outcome.value_or(Outcome{});
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the settings come before the defaults, the defaults before the web service, and
    // the web service before the clients built from it.
    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    RemoteLotAssistant lotAssistant{web};
    RemoteProductDictation dictation{web};
    RemoteLogoSearch logoSearch{web};
    // The context object given to the calls. Being last, it is destroyed first, before the clients
    // and the service.
    QObject context;
};

// Puts a client's success members in place of %P, so one row serves every client. The braces
// belong to the body: "{%P}" with the logo payload becomes {"logos":[]}. A body without the marker
// is sent as written.
QByteArray withPayload(const char* body, const char* payload)
{
    return QByteArray(body).replace("%P", payload);
}
} // namespace

// Runs every client through every row, scripting the server anew each time. The clients must agree
// on each outcome, since the rows hold no exception for any of them.
TEST_F(AiClientsTest, EachStatusAndBodyGivesItsOutcome)
{
    using BodyEnd = LoopbackHttpServer::BodyEnd;
    // How the server gives, spoils or withholds its answer. For close and hold the row's status
    // and body are not used.
    enum class Script
    {
        answer,
        close,
        hold,
        endByClosing,
        cutShort,
        reset,
        trickle
    };
    struct Case
    {
        const char* what;
        Script script;
        int status;
        const char* body;
        bool ok;
        const char* code;
        // The status the client must report, as opposed to the one the server sends. They differ
        // when the body never completes: an answer cut short after a 200 still gives 0.
        int errorStatus;
    };
    // An error text in a readable reply wins over the status, even beside "ok":true and a full
    // proposal, and an empty text is kept as an empty code. Without such a text, 429 gives "model"
    // and the other unusable replies give "output". A reply that does not arrive whole gives
    // "network" with status 0.
    const Case cases[] = {
        {"ok without payload", Script::answer, 200, R"({"ok":true})", false, "output", 200},
        {"refused with budget", Script::answer, 200, R"({"ok":false,"error":"budget"})", false, "budget", 200},
        {"busy, not JSON", Script::answer, 429, "Too many", false, "model", 429},
        {"unavailable, not JSON", Script::answer, 503, "Too many", false, "output", 503},
        {"limit with 429", Script::answer, 429, R"({"ok":false,"error":"limit"})", false, "limit", 429},
        {"full proposal with 500", Script::answer, 500, R"({"ok":true,%P})", false, "output", 500},
        {"error text with 500", Script::answer, 500, R"({"ok":true,"error":"prompt",%P})", false, "prompt", 500},
        {"empty error text", Script::answer, 200, R"({"ok":false,"error":""})", false, "", 200},
        {"no ok", Script::answer, 200, R"({%P})", false, "output", 200},
        {"ok of the wrong type", Script::answer, 200, R"({"ok":"true",%P})", false, "output", 200},
        {"model of the wrong type", Script::answer, 200, R"({"ok":true,"model":3,%P})", false, "output", 200},
        {"empty body", Script::answer, 200, "", false, "output", 200},
        {"closed socket", Script::close, 0, "", false, "network", 0},
        {"held past the time-out", Script::hold, 200, "{}", false, "network", 0},
        {"cut before its announced length", Script::cutShort, 200, R"({"ok":true,%P})", false, "network", 0},
        {"connection reset mid-answer", Script::reset, 200, R"({"ok":true,%P})", false, "network", 0},
        {"trickled past the time-out", Script::trickle, 200, R"({"ok":true,%P})", false, "network", 0},
        {"ended by closing, no length", Script::endByClosing, 200, R"({"ok":true,%P})", true, "", 0},
        {"success", Script::answer, 200, R"({"ok":true,"error":null,"unknown":[1],%P})", true, "", 0},
    };
    for (const Client& client : clients()) {
        for (const Case& c : cases) {
            // Compared after the call to show that the server was reached, so a "network" outcome
            // cannot come from a request that was never sent.
            const std::size_t before = server.requests().size();
            switch (c.script) {
            case Script::answer:
                server.respond(c.status, withPayload(c.body, client.payload));
                break;
            case Script::close:
                server.closeUnanswered();
                break;
            case Script::hold:
                server.hold();
                break;
            case Script::endByClosing:
                // With no announced length, closing the connection is the regular end of the body,
                // so this answer counts as complete while the cut and reset ones do not.
                server.respondEnding(BodyEnd::byClosing, c.status, withPayload(c.body, client.payload));
                break;
            case Script::cutShort:
                server.respondEnding(BodyEnd::cutShort, c.status, withPayload(c.body, client.payload));
                break;
            case Script::reset:
                server.respondEnding(BodyEnd::reset, c.status, withPayload(c.body, client.payload));
                break;
            case Script::trickle:
                // The body keeps coming in slowly until the one-second time-out has passed. The
                // limit must therefore cover the whole answer, not just the silence between two
                // pieces.
                server.trickle(c.status, withPayload(c.body, client.payload), 50ms);
                break;
            }
            const Outcome outcome = run(client);
            EXPECT_EQ(outcome.ok, c.ok) << client.name << ": " << c.what;
            EXPECT_EQ(outcome.code, QString::fromUtf8(c.code)) << client.name << ": " << c.what;
            EXPECT_EQ(outcome.status, c.errorStatus) << client.name << ": " << c.what;
            // Only a lower bound: how many requests a case takes is left open here, while the
            // envelope test below demands exactly one.
            EXPECT_GT(server.requests().size(), before) << client.name << ": " << c.what;
            // Resets the server between cases, since a held answer or a leftover script would
            // otherwise decide the next one.
            server.release();
            server.clearScripts();
        }
    }
}

TEST_F(AiClientsTest, EveryRequestIsOnePostOfTheEnvelope)
{
    for (const Client& client : clients()) {
        server.respond(200, withPayload(R"({"ok":true,"model":"m",%P})", client.payload));
        const std::size_t before = server.requests().size();
        const Outcome outcome = run(client);
        EXPECT_TRUE(outcome.ok) << client.name;
        EXPECT_EQ(outcome.model, QStringLiteral("m"));
        // Fatal, because back() needs a request in the log, and a surplus one would make it the
        // wrong request to inspect.
        ASSERT_EQ(server.requests().size(), before + 1) << client.name;

        const LoopbackHttpServer::Request& request = server.requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, client.path);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("X-Ludora-Client"), "ludora-app");
        const QJsonObject envelope = jsonObject(parseJson(request.body));
        // QJsonObject returns its keys sorted, so the expected list is alphabetical. Comparing the
        // whole list also rules out any extra member.
        EXPECT_EQ(envelope.keys(),
                  (QStringList{QStringLiteral("app"), QStringLiteral("request"), QStringLiteral("system")}));
        EXPECT_EQ(envelope.value(QLatin1String("app")).toString(), clientVersion());
        EXPECT_EQ(envelope.value(QLatin1String("system")).toString(), systemVersion());
        EXPECT_EQ(envelope.value(QLatin1String("request")).toObject(), client.expectedRequest) << client.name;
    }
}

// The question mark stands for an absent model only. A model of the wrong type, such as 3, makes
// the answer fail with "output" in the table test above.
TEST_F(AiClientsTest, ASuccessWithoutModelNamesItWithAQuestionMark)
{
    for (const Client& client : clients()) {
        server.respond(200, withPayload(R"({"ok":true,%P})", client.payload));
        EXPECT_EQ(run(client).model, QStringLiteral("?")) << client.name;
    }
}

TEST_F(AiClientsTest, TheRepliesCarryThePayloadAsReceived)
{
    // The two raw strings are joined into one JSON object, and the comma that ends the first one
    // separates "proposal" from "usage".
    server.respond(
        200,
        R"({"ok":true,"model":"m","proposal":{"lots":[{"lot":"L1","items":[{"product":"P1","quantity":2}]}]},)"
        R"("usage":{"input":5,"output":7},"rawOutput":"{}","prompt":{"name":"lots","version":3},"traceId":"t"})");
    std::optional<LotAssistantResult> lot;
    lotAssistant.propose({}, &context, [&](const LotAssistantResult& r) { lot = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lot.has_value(); }, 5000));
    ASSERT_TRUE(lot->ok());
    EXPECT_EQ(lot->value().proposal.lots.size(), 1U);
    EXPECT_EQ(lot->value().usage, (LotAssistantUsage{5, 7}));
    EXPECT_EQ(lot->value().rawOutput, QStringLiteral("{}"));
    EXPECT_EQ(lot->value().prompt, (LotAssistantPrompt{QStringLiteral("lots"), 3}));

    server.respond(200,
                   R"({"ok":true,"logos":[{"domain":"a.fr","label":"A","contentType":"image/png","data":"AAAA"}]})");
    std::optional<LogoSearchResult> logos;
    logoSearch.search({QStringLiteral("A"), QString()}, &context, [&](const LogoSearchResult& r) { logos = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return logos.has_value(); }, 5000));
    ASSERT_TRUE(logos->ok());
    EXPECT_EQ(logos->value().logos.size(), 1U);
    EXPECT_TRUE(logos->value().comment.isEmpty());

    // One logo without its data spoils the whole answer.
    server.respond(200, R"({"ok":true,"logos":[{"domain":"a.fr","label":"A","contentType":"image/png"}]})");
    // Without this reset the result of the previous search would satisfy the wait at once, and the
    // old answer would be checked.
    logos.reset();
    logoSearch.search({QStringLiteral("A"), QString()}, &context, [&](const LogoSearchResult& r) { logos = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return logos.has_value(); }, 5000));
    // The status stays 200 because the exchange itself went through and only its content was
    // refused.
    EXPECT_EQ(logos->error(), (LogoSearchError{QStringLiteral("output"), 200}));
}

// JSON has no way to write NaN, so the client gives up before sending and reports the same error
// as for a lost connection.
TEST_F(AiClientsTest, APriceThatIsNotFiniteSendsNothingAndFailsNetwork)
{
    LotAssistantRequest request;
    request.products = {
        {QStringLiteral("P1"), QStringLiteral("Cidre"), 1, std::numeric_limits<double>::quiet_NaN(), {}}};
    std::optional<LotAssistantResult> result;
    lotAssistant.propose(request, &context, [&](const LotAssistantResult& r) { result = r; });
    // Tested before the event loop turns: even a failure known at once must not call back from
    // inside propose().
    EXPECT_FALSE(result.has_value()) << "answers come from the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(result->error(), (RemoteLotAssistantError{QStringLiteral("network"), 0}));
    EXPECT_EQ(result->error().message(),
              QStringLiteral("Pas de connexion avec le site ludora. Vérifiez Internet, puis réessayez."));
    // Leaves a request sent by mistake 50 ms to reach the server, as an empty log right after the
    // answer would prove little.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().empty());
}

// The body is ten bytes over the limit. The client reports it as "output" with the status
// received, not as "network" with 0 like a connection that broke off.
TEST_F(AiClientsTest, AnAnswerTooLargeIsAnIncompleteOne)
{
    server.respond(200, QByteArray(WebService::maxReplyBytes + 10, ' '));
    std::optional<LogoSearchResult> result;
    logoSearch.search({QStringLiteral("A"), QString()}, &context, [&](const LogoSearchResult& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result->error(), (LogoSearchError{QStringLiteral("output"), 200}));
}

TEST_F(AiClientsTest, ACancelFailsNetwork)
{
    server.hold();
    std::optional<ProductDictationResult> result;
    // The handle is kept here because cancel() is called on it. Cancelling does not silence the
    // callback: it still runs, with an error.
    WebCall call = dictation.analyzeProducts(
        QStringLiteral("cidre"), {}, {}, &context, [&](const ProductDictationResult& r) { result = r; });
    // Waits until the server has the request, so that the cancel hits a call in flight and not one
    // that has yet to leave.
    ASSERT_TRUE(server.waitForRequests(1));
    call.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(result->error(), (ProductDictationError{QStringLiteral("network"), 0}));
    EXPECT_TRUE(result->error().message().endsWith(QStringLiteral(" : le texte dicté est conservé.")));
}
