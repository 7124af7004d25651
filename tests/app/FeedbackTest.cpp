/*
 * Checks which typed addresses count as plausible, then sends feedback over real HTTP to a
 * loopback server and compares what arrives. A test sets the server's answer first, calls the
 * blocking helper, and reads back either the recorded request or the result. The server's address
 * reaches the web service through the settings, so the path is the same as with a configured
 * address.
 */
#include "app/Feedback.h"

#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "services/WebService.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>
#include <optional>

using namespace std::chrono_literals;

namespace
{
class FeedbackTest : public ::testing::Test
{
protected:
    // Runs after the members below are built, so the service must read its address later than in
    // its own constructor.
    FeedbackTest() { defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString()); }

    Feedback::Result send(const QString& name = QStringLiteral("Anne"))
    {
        std::optional<Feedback::Result> result;
        // The space, tab and line feeds around the values are deliberate: the JSON expected below
        // has none of them.
        feedback.send(name, QStringLiteral(" anne@asso.fr\n"), QStringLiteral("\tMerci !\n"), [&](Feedback::Result r) {
            result = r;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        // After a timeout the check above has already failed the test; the fallback merely gives
        // the helper something to return.
        return result.value_or(Feedback::Result::sent);
    }

    // Declaration order matters: settings feeds defaults, defaults feeds web and web feeds
    // feedback. Destruction runs in reverse, so none outlives what it was built on.
    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    Feedback feedback{web};
};
} // namespace

TEST(FeedbackEmailTest, PlausibleAddresses)
{
    struct Case
    {
        const char* typed;
        bool plausible;
    };
    const Case cases[] = {
        {"anne@asso.fr", true},
        {"anne@assofr", false},
        {"anne@.asso.fr", false},
        {"anne@asso.fr.", false},
        {"anne@asso@fr.fr", false},
        {"anne dupont@asso.fr", false},
        {"anne@@asso.fr", true},
        {"anne@asso.fr ", false},
        {"anne@asso.fr\t", true},
        {"\tanne@asso.fr", true},
        {"@", false},
        {"@asso.fr", false},
        {"@anne@asso.fr", true},
        // Line breaks are not trimmed, and only a space is refused.
        {"anne@asso.fr\n", true},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPlausibleEmail(QString::fromUtf8(c.typed)), c.plausible) << '"' << c.typed << '"';
    }
}

TEST_F(FeedbackTest, SendsTheTrimmedFlatMessage)
{
    server.respond(204, "");
    // A name of three spaces must arrive as an empty string, not be dropped from the JSON.
    EXPECT_EQ(send(QStringLiteral("   ")), Feedback::Result::sent);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/feedback");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Ludora-Client"), "ludora-app");
    const FeedbackMessage expected{
        QString(), QStringLiteral("anne@asso.fr"), QStringLiteral("Merci !"), clientVersion(), systemVersion()};
    EXPECT_EQ(request.body, expected.toJson());
    EXPECT_TRUE(request.body.startsWith(R"({"name":"","email":"anne@asso.fr","message":"Merci !","app":")"));
}

TEST_F(FeedbackTest, AnythingButTwoHundredsIsAServerFailureAndNoAnswerATransportOne)
{
    for (int status : {404, 429, 500}) {
        server.respond(status, "{}");
        EXPECT_EQ(send(), Feedback::Result::server) << status;
    }
    // Shortened so that the held request fails well inside the 10 s the helper waits.
    web.setTimeout(WebEndpoint::feedback, 300ms);
    server.hold();
    EXPECT_EQ(send(), Feedback::Result::transport);
    server.release();
    server.closeUnanswered(1);
    EXPECT_EQ(send(), Feedback::Result::transport);
}
