/*
 * Drives the update check against a loopback HTTP server, with a fixed clock and an opener that
 * records addresses instead of opening them. The first tests call the parsing and comparison
 * functions directly. The fixture tests script an answer on the server, start a check through
 * run() and look at the outcome, the requests received, the stored date and the opened addresses.
 * That stored date decides whether an automatic check reads the server, so tests that run several
 * checks in a row set or remove it on purpose.
 */
#include "app/UpdateCheck.h"

#include "app/UrlOpener.h"
#include "model/UserDefaults.h"
#include "services/WebService.h"
#include "support/FixedClock.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{
// Keeps the addresses in call order, so a test can prove that nothing was opened as well as what
// was.
class RecordingUrlOpener final : public UrlOpener
{
public:
    void open(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

// One build above the 56 the fixture installs, so this answer counts as newer. It also carries a
// "size" key, which the parser has to accept although PublishedVersion has only four texts.
const QByteArray build57 =
    R"({"version":"1.5","build":"57","date":"2 mars 2026","url":"https://ludora.fr/Ludora-1.5.dmg","size":3})";

class UpdateCheckTest : public ::testing::Test
{
protected:
    UpdateCheckTest()
    {
        // The web service is already built when this address is stored, so it has to read the
        // setting when it sends a request and not in its constructor.
        defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
        check.setInstalled(QStringLiteral("1.4"), QStringLiteral("56"));
    }

    // Turns the callback into a return value: the event loop runs until the outcome arrives or ten
    // seconds have passed. On a timeout the expectation fails and a default Outcome is returned,
    // so the calling test still goes on to its own checks.
    UpdateCheck::Outcome run(bool askedByUser, bool lotoRunning = false)
    {
        std::optional<UpdateCheck::Outcome> outcome;
        check.check(askedByUser, lotoRunning, [&](const UpdateCheck::Outcome& o) { outcome = o; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        return outcome.value_or(UpdateCheck::Outcome{});
    }

    void setLastCheck(qint64 secondsAgo)
    {
        // The age is counted back from the fixed clock. A negative one gives a date in the future:
        // -3600 stores one hour from now.
        defaults.setValue(QStringLiteral("updateCheckLastDate"), clock.now().addSecs(-secondsAgo));
    }

    QUrl downloadPage() const { return QUrl(server.url().toString() + QStringLiteral("/telecharger")); }

    // Members are built in this order and later ones take references to earlier ones: defaults
    // needs settings, web needs defaults, and check needs web, defaults, clock and opener. Keep
    // check last.
    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    FixedClock clock;
    RecordingUrlOpener opener;
    UpdateCheck check{web, defaults, clock, opener};
};
} // namespace

TEST(UpdateVersionTest, BuildNumbersDecideElseTheVersionTextsNumerically)
{
    struct Case
    {
        const char* version;
        const char* build;
        const char* installedVersion;
        const char* installedBuild;
        bool newer;
    };
    // Two numeric builds settle the matter alone: build 57 beats 56 even when the texts say 1.0
    // against 9.0. With equal builds, or one such as "57b" that is not a number, the texts decide
    // part by part, so 1.10 is above 1.9. "+57" still counts as a number: the texts are equal
    // there, yet the result is newer.
    const Case cases[] = {
        {"1.0", "57", "9.0", "56", true},
        {"9.0", "56", "1.0", "57", false},
        {"1.10", "57", "1.9", "57", true},
        {"1.9", "57", "1.10", "57", false},
        {"1.5", "57b", "1.4", "56", true},
        {"1.3", "57b", "1.4", "56", false},
        {"1.4", "+57", "1.4", "56", true},
        {"1.4", "56", "1.4", "56", false},
    };
    for (const Case& c : cases) {
        const PublishedVersion published{QLatin1String(c.version), QLatin1String(c.build), {}, {}};
        EXPECT_EQ(isNewerVersion(published, QLatin1String(c.installedVersion), QLatin1String(c.installedBuild)),
                  c.newer)
            << c.version << " " << c.build;
    }
}

TEST(UpdateVersionTest, PublishedVersionNeedsFourTexts)
{
    EXPECT_EQ(parsePublishedVersion(build57),
              (PublishedVersion{QStringLiteral("1.5"),
                                QStringLiteral("57"),
                                QStringLiteral("2 mars 2026"),
                                QStringLiteral("https://ludora.fr/Ludora-1.5.dmg")}));
    // A build given as a JSON number is refused, not converted. A missing key and a top-level
    // array are refused too.
    EXPECT_FALSE(parsePublishedVersion(R"({"version":"1.5","build":57,"date":"d","url":"u"})").has_value());
    EXPECT_FALSE(parsePublishedVersion(R"({"version":"1.5","build":"57","date":"d"})").has_value());
    EXPECT_FALSE(parsePublishedVersion("[]").has_value());
}

// The update question shows the version, build and date: a broken answer must not make it taller than the
// window or wider than a line.
TEST(UpdateVersionTest, PublishedTextsAreShownOnOneLineAndShort)
{
    // One mebibyte of letters, placed in the build and at the end of the date, to show that the
    // length is cut whatever the server sends.
    const QByteArray flood = QByteArray(1024 * 1024, 'd');
    const auto published = parsePublishedVersion(R"({"version":"1.5\n\n\n1.6","build":")" + flood +
                                                 R"(","date":"2\nmars\t2026 )" + flood + R"(","url":"u"})");
    ASSERT_TRUE(published.has_value());
    EXPECT_EQ(published->version, QStringLiteral("1.5 1.6"));
    EXPECT_EQ(published->build, QString(32, u'd'));
    // Runs of blanks become one space before the cut: "2 mars 2026 " takes 12 characters, which
    // leaves 20 of the 32 for the flood.
    EXPECT_EQ(published->date, QStringLiteral("2 mars 2026 ") + QString(20, u'd'));
    EXPECT_LT(updateAvailableMessage(*published, QStringLiteral("1.4"), QStringLiteral("56")).size(), 400);
}

TEST_F(UpdateCheckTest, ANewerBuildRaisesTheConfirmationAndStoresTheDate)
{
    server.respond(200, build57);
    const UpdateCheck::Outcome outcome = run(false);
    EXPECT_EQ(outcome.kind, UpdateCheck::Outcome::Kind::newer);
    EXPECT_EQ(outcome.text,
              QStringLiteral("La version 1.5 (build 57) du 2 mars 2026 est disponible. Vous avez la 1.4 (build 56).\n\n"
                             "Téléchargez-la, puis installez-la à la place de celle de cet ordinateur (quittez "
                             "d’abord l’app). Vos lotos et vos réglages sont conservés."));
    // Stops the test here if no request came, since the next lines index the first one.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/dmg.json");
    EXPECT_EQ(defaults.value(QStringLiteral("updateCheckLastDate")).typeId(), QMetaType::QDateTime);
    // Finding a newer build opens nothing by itself; the address is only opened by the
    // openDownload call below.
    EXPECT_TRUE(opener.opened.empty());

    check.openDownload(*outcome.published);
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://ludora.fr/Ludora-1.5.dmg"))});
}

TEST_F(UpdateCheckTest, OnlyAnHttpsAddressIsOpenedElseTheDownloadPage)
{
    // Other schemes, plain http and text that is no address all fall back to the download page of
    // the configured server. The list is cleared at each turn so that exactly one opening is
    // compared.
    for (const char* url : {"file:///etc/passwd", "smb://share/Ludora.dmg", "http://ludora.fr/x.dmg", "pas une url"}) {
        opener.opened.clear();
        check.openDownload(PublishedVersion{{}, {}, {}, QLatin1String(url)});
        EXPECT_EQ(opener.opened, std::vector<QUrl>{downloadPage()}) << url;
    }
}

TEST_F(UpdateCheckTest, TheUsersCheckSaysUpToDateOrOpensTheDownloadPageOnFailure)
{
    server.respond(200, R"({"version":"1.4","build":"56","date":"d","url":"https://ludora.fr/x"})");
    const UpdateCheck::Outcome current = run(true);
    EXPECT_EQ(current.kind, UpdateCheck::Outcome::Kind::upToDate);
    EXPECT_EQ(current.text, QStringLiteral("Vous avez la dernière version : 1.4 (build 56)."));

    // The successful check above stored a date. It is removed so that the last expectation of this
    // block proves that a failed check stores none.
    defaults.remove(QStringLiteral("updateCheckLastDate"));
    server.respond(404, build57);
    EXPECT_EQ(run(true).kind, UpdateCheck::Outcome::Kind::failed);
    EXPECT_EQ(opener.opened, std::vector<QUrl>{downloadPage()});
    EXPECT_FALSE(defaults.contains(QStringLiteral("updateCheckLastDate")));

    // The automatic check with the same answer stays silent.
    server.respond(404, build57);
    // No date was stored by the failure, so this automatic check does reach the server. The count
    // of opened addresses stays at the one left by the user's check.
    EXPECT_EQ(run(false).kind, UpdateCheck::Outcome::Kind::failed);
    EXPECT_EQ(opener.opened.size(), 1u);
    server.respond(200, R"({"version":"1.4","build":"56","date":"d","url":"u"})");
    const UpdateCheck::Outcome silent = run(false);
    EXPECT_EQ(silent.kind, UpdateCheck::Outcome::Kind::upToDate);
    // The kind is the same as for the user's check, but the text is empty, so there is nothing to
    // show.
    EXPECT_TRUE(silent.text.isEmpty());
}

TEST_F(UpdateCheckTest, TheAutomaticCheckRunsOnceADayOutsideARunningLoto)
{
    struct Case
    {
        std::optional<qint64> secondsAgo;
        bool lotoRunning;
        bool reads;
    };
    // The limit is inclusive: 23 hours is too soon, 24 hours is enough. A date in the future does
    // not block the check, so a clock once set wrong cannot hold it back. A running loto blocks it
    // even when no date is stored.
    const Case cases[] = {
        {23 * 3600, false, false},
        {24 * 3600, false, true},
        {-3600, false, true},
        {std::nullopt, false, true},
        {std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        if (c.secondsAgo) {
            setLastCheck(*c.secondsAgo);
        } else {
            defaults.remove(QStringLiteral("updateCheckLastDate"));
        }
        // Requests add up over the cases, so only the difference counts. A skipped case leaves its
        // scripted answer unused, hence the clearing before the next one is set.
        const auto before = server.requests().size();
        server.clearScripts();
        server.respond(200, build57);
        const UpdateCheck::Outcome outcome = run(false, c.lotoRunning);
        EXPECT_EQ(server.requests().size() - before, c.reads ? 1u : 0u) << c.secondsAgo.value_or(0);
        EXPECT_EQ(outcome.kind, c.reads ? UpdateCheck::Outcome::Kind::newer : UpdateCheck::Outcome::Kind::skipped);
    }
    // The user's check runs whatever the date and the loto.
    setLastCheck(60);
    server.clearScripts();
    server.respond(200, build57);
    EXPECT_EQ(run(true, true).kind, UpdateCheck::Outcome::Kind::newer);
}

TEST_F(UpdateCheckTest, TheStoredDateSurvivesARestartOfTheSettings)
{
    server.respond(200, build57);
    run(true);
    settings.settings().sync();
    QSettings reopened(settings.fileName(), QSettings::IniFormat);
    UserDefaults restarted(reopened);
    // No installed version is set on this second check: the recent date, read through the reopened
    // settings, makes it skip before any comparison matters. The callback still has to be called
    // for a skipped check.
    UpdateCheck again(web, restarted, clock, opener);
    std::optional<UpdateCheck::Outcome> outcome;
    again.check(false, false, [&](const UpdateCheck::Outcome& o) { outcome = o; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_EQ(outcome->kind, UpdateCheck::Outcome::Kind::skipped);
}
