/*
 * Drives the web client against an HTTP server living in the same process and thread, and checks
 * the one reply each call reports. A test first queues what the server shall do, then sends
 * through exchange(), which runs the event loop until the callback has come; that loop also lets
 * the server work, so a blocking wait would stall both sides. Afterwards the test compares the
 * reply with the requests the server recorded. Answers with an HTTP status, even an error, are
 * kept apart from failures, most of which carry status 0.
 */
#include "services/WebService.h"

#include "model/UserDefaults.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace
{
// What this process has read from files and sockets so far: the client's side of a loopback exchange reads
// all that the server's side sends it.
qint64 bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no /proc/self/io";
        return 0;
    }
    // The count covers the whole process since its start, so callers take the difference of two
    // readings. A line such as "rchar: 4096" yields 4096 once the six characters of its label are
    // cut off.
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    ADD_FAILURE() << "no read count in /proc/self/io";
    return 0;
}

class WebServiceTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs. Writing the address afterwards is enough,
    // because the client looks it up when a URL is needed; later tests change it the same way.
    WebServiceTest() { defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString()); }

    // Sends and waits for the one callback.
    WebReply exchange(WebEndpoint endpoint, const QByteArray& body = "{\"a\":1}")
    {
        std::optional<WebReply> reply;
        web.send(endpoint, body, &context, [&](const WebReply& r) { reply = r; });
        // A callback that does not come within 10 s is recorded as a failure, and the default
        // reply returned below lets the test go on to its own checks. Endpoints with longer
        // time-outs need a shorter one set first if the test is to see them expire.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
        return reply.value_or(WebReply{});
    }

    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    QObject context;
};
} // namespace

TEST_F(WebServiceTest, EndpointsAreTheServicePathsWithTheirMethodsAndTimeOuts)
{
    struct Case
    {
        WebEndpoint endpoint;
        const char* path;
        WebMethod method;
        std::chrono::milliseconds timeout;
    };
    // The browser page has a time-out of zero, as it is opened and not fetched.
    const Case cases[] = {
        {WebEndpoint::lotAssistant, "/api/lot-assistant", WebMethod::post, 180s},
        {WebEndpoint::productDictation, "/api/product-dictation", WebMethod::post, 90s},
        {WebEndpoint::logoSearch, "/api/logo-search", WebMethod::post, 90s},
        {WebEndpoint::telemetry, "/api/telemetry", WebMethod::post, 20s},
        {WebEndpoint::feedback, "/api/feedback", WebMethod::post, 20s},
        {WebEndpoint::updateInfo, "/dmg.json", WebMethod::get, 15s},
        {WebEndpoint::downloadPage, "/telecharger", WebMethod::openInBrowser, 0s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webEndpointSpec(c.endpoint).path, QLatin1String(c.path));
        EXPECT_EQ(webEndpointSpec(c.endpoint).method, c.method);
        EXPECT_EQ(web.timeout(c.endpoint), c.timeout);
    }
}

TEST_F(WebServiceTest, PostCarriesTheTwoHeadersAndTheBody)
{
    server.respond(201, "created");
    const WebReply reply = exchange(WebEndpoint::feedback, "{\"message\":\"Bravo\"}");

    EXPECT_EQ(reply.outcome, WebReply::Outcome::answered);
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.body, "created");
    // Stops the test here if nothing arrived, since front() on an empty container is undefined.
    ASSERT_EQ(server.requests().size(), 1U);
    const LoopbackHttpServer::Request& request = server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/feedback");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Ludora-Client"), "ludora-app");
    EXPECT_EQ(request.body, "{\"message\":\"Bravo\"}");
}

TEST_F(WebServiceTest, GetSendsNoBody)
{
    server.respond(200, "{\"version\":\"1.5\"}");
    // exchange() passes its default body {"a":1} along, so the empty body seen by the server shows
    // that the client leaves it out for a GET.
    const WebReply reply = exchange(WebEndpoint::updateInfo);

    EXPECT_EQ(reply.status, 200);
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests().front().method, "GET");
    EXPECT_EQ(server.requests().front().path, "/dmg.json");
    EXPECT_TRUE(server.requests().front().body.isEmpty());
}

TEST_F(WebServiceTest, ErrorStatusesAreAnswersWithTheirBody)
{
    for (const int status : {400, 404, 429, 500, 503}) {
        server.respond(status, "{\"ok\":false}");
        const WebReply reply = exchange(WebEndpoint::telemetry);
        EXPECT_EQ(reply.outcome, WebReply::Outcome::answered) << status;
        EXPECT_EQ(reply.status, status);
        EXPECT_EQ(reply.body, "{\"ok\":false}");
    }
    EXPECT_EQ(server.requests().size(), 5U) << "one attempt each, no retry";
}

TEST_F(WebServiceTest, ARedirectionIsAnAnswerAndIsNotFollowed)
{
    // The target is this same server, so a client that followed the redirection would show up as a
    // second request.
    const QByteArray elsewhere = "Location: " + server.url().toEncoded() + "/ailleurs";
    server.respond(302, "", "text/plain", {elsewhere});
    const WebReply reply = exchange(WebEndpoint::feedback);

    EXPECT_EQ(reply.outcome, WebReply::Outcome::answered);
    EXPECT_EQ(reply.status, 302);
    // Gives a possible second request time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(WebServiceTest, AClosedSocketIsATransferFailureWithoutStatus)
{
    server.closeUnanswered();
    const WebReply reply = exchange(WebEndpoint::telemetry);

    EXPECT_TRUE(reply.isTransportFailure());
    EXPECT_EQ(reply.outcome, WebReply::Outcome::transferFailed);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(server.requests().size(), 1U) << "sent once, never again";
}

TEST_F(WebServiceTest, AHeldAnswerPastTheTimeOutFailsOnce)
{
    // The usual 20 s of this endpoint would outlast the 10 s that exchange() waits.
    web.setTimeout(WebEndpoint::feedback, 200ms);
    server.hold();
    const WebReply reply = exchange(WebEndpoint::feedback);

    EXPECT_EQ(reply.outcome, WebReply::Outcome::timedOut);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(WebServiceTest, CancelEndsTheCallOnceFromTheEventLoop)
{
    server.hold();
    int calls = 0;
    WebReply last;
    WebCall call = web.send(WebEndpoint::feedback, "{}", &context, [&](const WebReply& r) {
        ++calls;
        last = r;
    });
    // Cancelling makes sense here only once the request has reached the server and is held there,
    // so that the call is truly under way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(call.isActive());

    call.cancel();
    EXPECT_EQ(calls, 0) << "never inside cancel()";
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    // Keeps the event loop running a little longer, so that a second callback would be counted.
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last.outcome, WebReply::Outcome::cancelled);
    EXPECT_FALSE(call.isActive());
    // Cancelling a call that has already ended is allowed.
    call.cancel();
}

TEST_F(WebServiceTest, ACallerGoneBeforeTheAnswerIsNotCalled)
{
    server.hold();
    bool called = false;
    {
        // The caller must die while the answer is still held, which is why it has its own scope
        // and the release comes after it.
        QObject caller;
        web.send(WebEndpoint::feedback, "{}", &caller, [&](const WebReply&) { called = true; });
        ASSERT_TRUE(server.waitForRequests(1));
    }
    server.release();
    QTest::qWait(200);
    EXPECT_FALSE(called);
}

TEST_F(WebServiceTest, AnAnswerPastTheBoundIsCutOff)
{
    // One byte past the bound is enough to fail. The status had already arrived and is kept, but
    // the partial body is not handed over.
    server.respond(200, QByteArray(WebService::maxReplyBytes + 1, 'x'), "text/plain");
    const WebReply reply = exchange(WebEndpoint::telemetry);

    EXPECT_EQ(reply.outcome, WebReply::Outcome::tooLarge);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body.isEmpty());
}

TEST_F(WebServiceTest, ABodyEndedByClosingIsAnAnswerAndOneCutOrResetIsATransferFailure)
{
    using End = LoopbackHttpServer::BodyEnd;
    struct Case
    {
        End end;
        WebReply::Outcome outcome;
        int status;
    };
    // These are 34 bytes. A cut or reset answer announces 34 and delivers 17, so the client can
    // tell that the body is incomplete; without an announced length, the closing itself marks the
    // end.
    const QByteArray body = "{\"ok\":true,\"proposal\":{\"lots\":[]}}";
    for (const Case& c : {Case{End::byClosing, WebReply::Outcome::answered, 200},
                          Case{End::cutShort, WebReply::Outcome::transferFailed, 0},
                          Case{End::reset, WebReply::Outcome::transferFailed, 0}}) {
        server.respondEnding(c.end, 200, body);
        const WebReply reply = exchange(WebEndpoint::lotAssistant);
        EXPECT_EQ(reply.outcome, c.outcome) << int(c.end);
        EXPECT_EQ(reply.status, c.status) << int(c.end);
        EXPECT_EQ(reply.body, c.outcome == WebReply::Outcome::answered ? body : QByteArray()) << int(c.end);
    }
}

// Counted on the bytes as they arrive, whatever length the server left out: the client stops reading soon after
// the bound however fast the server sends (what the system had already received for it aside), and a body
// that passes the bound by one byte fails at once, though the server then holds the connection open.
TEST_F(WebServiceTest, TheBoundHoldsForABodyEndedByClosing)
{
    // Shorter than the 10 s of exchange(), so a client that waited for the open connection to
    // close would report a time-out and fail the check on the outcome.
    web.setTimeout(WebEndpoint::telemetry, 8s);
    server.flood(200, WebService::maxReplyBytes + 1, true);
    const WebReply past = exchange(WebEndpoint::telemetry);
    EXPECT_EQ(past.outcome, WebReply::Outcome::tooLarge);
    EXPECT_EQ(past.status, 200);

    server.flood(200, 8 * WebService::maxReplyBytes);
    // Read after the first exchange, so that its bytes are not part of the difference.
    const qint64 before = bytesReadByThisProcess();
    const WebReply reply = exchange(WebEndpoint::telemetry);

    EXPECT_EQ(reply.outcome, WebReply::Outcome::tooLarge);
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body.isEmpty());
    const qint64 read = bytesReadByThisProcess() - before;
    // The lower limit proves that the counter really sees the transfer; without it, a counter that
    // missed socket reads would pass the upper limit unnoticed.
    EXPECT_GT(read, WebService::maxReplyBytes);
    EXPECT_LT(read, WebService::maxReplyBytes + 12 * 1024 * 1024);
}

TEST_F(WebServiceTest, AnAnswerTrickledPastTheTimeOutFailsAlthoughBytesKeepComing)
{
    web.setTimeout(WebEndpoint::productDictation, 1s);
    // 102 bytes at one per 50 ms take over 5 s. The gaps stay far below the time-out of 1 s, so a
    // limit on silence alone would not fire: the time-out has to cover the whole exchange.
    server.trickle(200, QByteArray(100, ' ') + "{}", 50ms);
    const WebReply reply = exchange(WebEndpoint::productDictation);

    EXPECT_EQ(reply.outcome, WebReply::Outcome::timedOut);
    EXPECT_EQ(reply.status, 0);
    EXPECT_TRUE(reply.body.isEmpty());
}

TEST_F(WebServiceTest, AnAddressOtherThanHttpsOrLoopbackSendsNothing)
{
    // Plain HTTP is refused even for a private network address, and a loopback host does not
    // excuse another scheme.
    for (const char* address : {"http://example.org", "ftp://127.0.0.1", "not an address", "", "http://10.0.0.1"}) {
        defaults.setValue(QStringLiteral("webServiceAddress"), QString::fromUtf8(address));
        EXPECT_TRUE(web.url(WebEndpoint::feedback).isEmpty()) << address;
        bool sameTurn = true;
        std::optional<WebReply> reply;
        web.send(WebEndpoint::feedback, "{}", &context, [&](const WebReply& r) { reply = r; });
        // Read before the event loop runs again: even a refusal known at once must reach the
        // caller later, not from inside send().
        sameTurn = reply.has_value();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 2000));
        EXPECT_FALSE(sameTurn);
        EXPECT_EQ(reply->outcome, WebReply::Outcome::notSent);
        EXPECT_EQ(reply->status, 0);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebServiceTest, AddressesAreBuiltUnderTheBaseAddress)
{
    // The slash ending the base address must not be doubled in the result.
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("https://service.example/"));
    EXPECT_EQ(web.url(WebEndpoint::logoSearch), QUrl(QStringLiteral("https://service.example/api/logo-search")));
    // With no address set, a built-in one applies, and it has to use https.
    defaults.remove(QStringLiteral("webServiceAddress"));
    EXPECT_EQ(web.url(WebEndpoint::downloadPage).scheme(), QStringLiteral("https"));
    EXPECT_TRUE(isPermittedServiceAddress(QUrl(QStringLiteral("http://[::1]:8080"))));
    // Credentials inside the address rule it out, even over https.
    EXPECT_FALSE(isPermittedServiceAddress(QUrl(QStringLiteral("https://user:pw@service.example"))));
}
