/*
 * Runs the coordinator's update check against an HTTP server on the loopback interface. A newer
 * build ends in a confirmation, and a check asked for by the user that finds the installed build
 * ends in a notice. The reply arrives through the event loop, so the tests wait for the state to
 * appear before reading it.
 */
#include "app/Interface.h"
#include "app/UpdateCheck.h"
#include "app/UrlOpener.h"
#include "hall/ScreenManager.h"
#include "model/UserDefaults.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>
#include <vector>

#include "EngineHarness.h"
#include "ScriptedPrompts.h"

namespace
{
class RecordingUrlOpener final : public UrlOpener
{
public:
    // Keeps the address instead of opening it, so that a test can compare what a button would have
    // opened.
    void open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

class InterfaceUpdatesTest : public ::testing::Test
{
protected:
    InterfaceUpdatesTest()
    {
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        // The baseline of the replies below: build 57 is newer than 56, and 1.4 (56) is the same
        // version.
        ui.updateCheck().setInstalled(QStringLiteral("1.4"), QStringLiteral("56"));
        ui.updateCheck().setOpener(opener);
    }

    LoopbackHttpServer server;
    EngineHarness h;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    ScriptedPrompts prompts;
    Interface ui{h.engine(), screens, defaults, h.scheduler(), prompts};
    RecordingUrlOpener opener;
};
} // namespace

TEST_F(InterfaceUpdatesTest, ANewerBuildRaisesTheConfirmationWhoseButtonOpensOnlyAnHttpsPage)
{
    server.respond(200, R"({"version":"1.5","build":"57","date":"2 mars 2026","url":"file:///etc/passwd"})");
    ui.checkForUpdates(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.confirmation().has_value(); }, 10000));
    const ConfirmationRequest request = *ui.confirmation();
    EXPECT_EQ(request.title, QStringLiteral("Nouvelle version disponible"));
    EXPECT_EQ(request.button, QStringLiteral("Télécharger"));
    EXPECT_FALSE(request.destructive);
    EXPECT_FALSE(request.secondaryButton.has_value());
    EXPECT_FALSE(request.informative);
    EXPECT_TRUE(request.message.startsWith(QStringLiteral("La version 1.5 (build 57) du 2 mars 2026")));
    request.action();
    // The file: address in the reply is not opened. The button goes to /telecharger under the
    // configured service address instead.
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(server.url().toString() + QStringLiteral("/telecharger"))});
}

TEST_F(InterfaceUpdatesTest, TheAutomaticCheckReadsNothingWhileALotoRunsButTheUsersCheckDoes)
{
    h.makeNight();
    ui.checkForUpdates(false);
    // Runs the event loop for 100 ms, so that a request sent by mistake would have time to reach
    // the server.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());

    server.respond(200, R"({"version":"1.4","build":"56","date":"d","url":"https://ludora.fr/x"})");
    // The argument true marks a check asked for by the user, which goes ahead although a loto is
    // running.
    ui.checkForUpdates(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.information().has_value(); }, 10000));
    EXPECT_EQ(ui.information(), QStringLiteral("Vous avez la dernière version : 1.4 (build 56)."));
    EXPECT_FALSE(ui.confirmation().has_value());
}
