/*
 * Runs LogoSearchService with a RemoteLogoSearch client against the harness's server, and checks
 * the request sent, the result handed to the callback and the line written in the loto's journal.
 * A test sets the server's answer first, then searches, then compares. Answers set with hold()
 * wait for release(), which leaves time to look at the running state or to destroy the caller or
 * the service in between.
 */
#include "services/LogoSearchService.h"

#include "model/LogEntry.h"
#include "model/StrictJson.h"
#include "support/TestImages.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ServiceHarness.h"

namespace
{
// Both texts enter the JSON unescaped, so a caller that wants a line break inside the data has to
// pass its JSON escape.
QString logoJson(const QString& domain, const QString& data)
{
    return QStringLiteral(R"({"domain":"%1","label":"Logo","contentType":"image/png","data":"%2"})").arg(domain, data);
}

QString base64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A PNG whose Base64 text ends with padding.
QString paddedPng()
{
    // Base64 pads when the byte count is not a multiple of 3, so the width grows until the PNG has
    // such a size. Without padding, the test that strips it would send the text unchanged.
    for (int width = 20;; ++width) {
        const QByteArray bytes = pngBytes(QSize(width, 20));
        if (bytes.size() % 3 != 0) {
            return base64(bytes);
        }
    }
}

// The extra text follows a comma in the template, so it must hold at least one complete JSON
// member; an empty one would make the answer invalid JSON.
QByteArray answerWith(const QStringList& logos, const QString& extra = QStringLiteral(R"("model":"m")"))
{
    return QStringLiteral(R"({"ok":true,"logos":[%1],%2})").arg(logos.join(u','), extra).toUtf8();
}

class LogoSearchServiceTest : public ::testing::Test
{
protected:
    // Runs one search to its end, for tests that have nothing to do while it is under way.
    LogoSearchResult search(const QString& name, const QString& town = QString())
    {
        std::optional<LogoSearchResult> result;
        service.search(name, town, &context, [&](const LogoSearchResult& r) { result = r; });
        EXPECT_TRUE(ServiceHarness::waitFor(result));
        // After a timeout the failure is already recorded, and an empty error stands in for the
        // result so that the optional is not read while empty.
        return result.value_or(LogoSearchError{});
    }

    // The order of these members matters: the client is built from the harness, and the service
    // from both. Destruction goes the other way, so the service goes before the objects it was
    // built from.
    ServiceHarness h;
    RemoteLogoSearch client{h.web};
    LogoSearchService service{h.engine.engine(), client};
    QObject context;
    const QString png = paddedPng();
};
} // namespace

TEST_F(LogoSearchServiceTest, KeepsTheReadableLogosInOrderAndJournalsThem)
{
    // The unreadable logo sits between two good ones, which shows that dropping it neither ends
    // the reading nor disturbs the order.
    h.server.respond(200,
                     answerWith({logoJson(QStringLiteral("a.fr"), png),
                                 logoJson(QStringLiteral("b.fr"), QStringLiteral("n'est pas du base64")),
                                 logoJson(QStringLiteral("c.fr"), png)}));
    const LogoSearchResult result = search(QStringLiteral("Dupont"), QStringLiteral("Rennes"));

    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.value().logos.size(), 2U);
    EXPECT_EQ(result.value().logos[0].domain, QStringLiteral("a.fr"));
    EXPECT_EQ(result.value().logos[1].domain, QStringLiteral("c.fr"));
    EXPECT_EQ(result.value().logos[1].data, png) << "kept logos are unchanged";
    EXPECT_EQ(result.value().model, QStringLiteral("m"));

    const QString line = QStringLiteral("Recherche du logo de « Dupont » (m) : 2 logos proposés");
    EXPECT_EQ(h.lastJournalLine(), line);
    EXPECT_EQ(h.night->sortedLog().back()->kind(), LogEventKind::program);
    h.engine.restart();
    // The night is fetched again from the engine after the restart, so the line compared next
    // comes from what was saved.
    ASSERT_NE(h.engine.engine().night(), nullptr);
    EXPECT_EQ(h.engine.engine().night()->sortedLog().back()->label(), line) << "saved in the store file";
}

TEST_F(LogoSearchServiceTest, LogosThatAreNotSmallImagesInStrictBase64AreDropped)
{
    // At three bytes a pixel, 1024 × 1024 pixels take exactly 3 × 1024 × 1024 = 3,145,728 bytes,
    // and the file's headers push it just over that.
    const QByteArray threeMegabyteImage = encoded(filledImage(QSize(1024, 1024), Qt::blue), "BMP");
    ASSERT_GT(threeMegabyteImage.size(), 3 * 1024 * 1024);
    // Makes sure the loop below has padding to remove; otherwise the "unpadded" logo would be a
    // good one.
    ASSERT_TRUE(png.endsWith(u'='));
    QString unpadded = png;
    while (unpadded.endsWith(u'=')) {
        unpadded.chop(1);
    }
    QString wrapped = png;
    // The inserted text is a backslash and an n, which the JSON parser turns into a real line
    // break within the Base64.
    wrapped.insert(8, QStringLiteral("\\n"));
    // Each of the first five logos has one fault: missing padding, too many bytes, content that is
    // not an image, a line break in the text, or a data prefix before it. The intact one comes
    // last, so it is kept after all the others were dropped.
    h.server.respond(
        200,
        answerWith({logoJson(QStringLiteral("unpadded.fr"), unpadded),
                    logoJson(QStringLiteral("huge.fr"), base64(threeMegabyteImage)),
                    logoJson(QStringLiteral("text.fr"), base64("Bonjour, ceci est un texte")),
                    logoJson(QStringLiteral("wrapped.fr"), wrapped),
                    logoJson(QStringLiteral("prefixed.fr"), QStringLiteral("data:image/png;base64,") + png),
                    logoJson(QStringLiteral("good.fr"), png)}));
    const LogoSearchResult result = search(QStringLiteral("Dupont"));

    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.value().logos.size(), 1U);
    EXPECT_EQ(result.value().logos[0].domain, QStringLiteral("good.fr"));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » (m) : 1 logo proposé"));

    // Losing all its logos does not turn an answer into a failure: the list is empty and the
    // comment still arrives. With no model in the answer, the journal shows "?" in its place.
    h.server.respond(
        200, answerWith({logoJson(QStringLiteral("text.fr"), base64("texte"))}, QStringLiteral(R"("comment":"Rien")")));
    const LogoSearchResult none = search(QStringLiteral("Dupont"));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().logos.empty());
    EXPECT_EQ(none.value().comment, QStringLiteral("Rien"));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » (?) : aucun logo trouvé"));
}

TEST_F(LogoSearchServiceTest, NameAndTownAreSentTrimmedOfBlanksButNotOfLineBreaks)
{
    h.server.respond(200, answerWith({}));
    // Trimming the end of the name removes the tab, then stops at the line break, which leaves
    // "Dupont" and its line break. The no-break spaces, wide and narrow, count as blanks.
    search(QStringLiteral("\u00A0 Dupont\n\t"), QStringLiteral("\tRennes\u202F "));

    ASSERT_EQ(h.server.requests().size(), 1U);
    const QJsonObject request =
        jsonObject(parseJson(h.server.requests().front().body)).value(QLatin1String("request")).toObject();
    EXPECT_EQ(request.value(QLatin1String("name")).toString(), QStringLiteral("Dupont\n"));
    EXPECT_EQ(request.value(QLatin1String("town")).toString(), QStringLiteral("Rennes"));
}

TEST_F(LogoSearchServiceTest, ABlankNameFailsAtOnceWithoutSendingAnything)
{
    QSignalSpy running(&service, &LogoSearchService::isRunningChanged);
    // Measured before the search, to show below that a refusal adds no line.
    const qsizetype journal = h.journalSize();
    const LogoSearchResult result = search(QStringLiteral(" \u00A0\t"), QStringLiteral("Rennes"));

    ASSERT_FALSE(result.ok());
    // The status is 0 because no HTTP answer was involved; the town alone does not make the search
    // valid.
    EXPECT_EQ(result.error(), (LogoSearchError{QStringLiteral("fields"), 0}));
    EXPECT_EQ(result.error().message(), QStringLiteral("Ce nom ne peut pas être cherché (vide ou trop long)."));
    EXPECT_TRUE(h.server.requests().empty());
    EXPECT_EQ(running.count(), 0);
    EXPECT_EQ(h.journalSize(), journal);
}

TEST_F(LogoSearchServiceTest, IsRunningWhileTheServiceIsAwaited)
{
    QSignalSpy running(&service, &LogoSearchService::isRunningChanged);
    h.server.hold(200, answerWith({}));
    std::optional<LogoSearchResult> result;
    service.search(QStringLiteral("Dupont"), {}, &context, [&](const LogoSearchResult& r) { result = r; });
    // The state is already true when search() returns, before the server has seen the request.
    EXPECT_TRUE(service.isRunning());
    ASSERT_TRUE(h.server.waitForRequests(1));
    EXPECT_TRUE(service.isRunning());

    h.server.release();
    ASSERT_TRUE(ServiceHarness::waitFor(result));
    EXPECT_FALSE(service.isRunning());
    // Two signals in all, true and then false: no repeat while the answer is awaited.
    ASSERT_EQ(running.count(), 2);
    EXPECT_EQ(running.at(0).at(0).toBool(), true);
    EXPECT_EQ(running.at(1).at(0).toBool(), false);
}

TEST_F(LogoSearchServiceTest, AFailureIsJournalledWithItsCode)
{
    // The refusal comes with HTTP status 200, so it is the "ok" member that decides, not the
    // status. The journal keeps the short code, while message() gives the sentence for people.
    h.server.respond(200, R"({"ok":false,"error":"budget"})");
    const LogoSearchResult result = search(QStringLiteral("Dupont"));

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (LogoSearchError{QStringLiteral("budget"), 200}));
    EXPECT_EQ(
        result.error().message(),
        QStringLiteral("L’IA a atteint sa limite pour ce mois-ci. Elle sera de nouveau disponible le mois prochain."));
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » : pas de réponse (budget)"));
    EXPECT_FALSE(service.isRunning());
}

TEST_F(LogoSearchServiceTest, ServerTextsAreBoundedInTheJournal)
{
    // 300 characters are cut to 200 in the result itself, so the journal line gets the shortened
    // model too.
    const QString longModel(300, u'm');
    h.server.respond(200, answerWith({}, QStringLiteral(R"("model":"%1")").arg(longModel)));
    const LogoSearchResult result = search(QStringLiteral("Dupont"));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().model, QString(200, u'm')) << "cut where it is read";
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Recherche du logo de « Dupont » (%1) : aucun logo trouvé").arg(QString(200, u'm')));

    // The code is read from the body even with an error status, and 250 characters are cut to 200
    // in the journal.
    h.server.respond(429, QStringLiteral(R"({"ok":false,"error":"%1"})").arg(QString(250, u'x')).toUtf8());
    search(QStringLiteral("Dupont"));
    EXPECT_EQ(h.lastJournalLine(),
              QStringLiteral("Recherche du logo de « Dupont » : pas de réponse (%1)").arg(QString(200, u'x')));
}

TEST_F(LogoSearchServiceTest, AClosedLotoGetsNoJournalLine)
{
    h.engine.engine().setPreparationLocked(true);
    // The night is closed before the search starts. The caller still receives its logos; the
    // journal alone stays as it was.
    h.engine.engine().closeNight();
    ASSERT_EQ(h.night->status(), GameNightStatus::closed);
    const qsizetype journal = h.journalSize();
    h.server.respond(200, answerWith({logoJson(QStringLiteral("a.fr"), png)}));
    const LogoSearchResult result = search(QStringLiteral("Dupont"));

    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().logos.size(), 1U);
    EXPECT_EQ(h.journalSize(), journal);
}

TEST_F(LogoSearchServiceTest, ACallerGoneMeanwhileIsNotCalledButTheSearchIsJournalled)
{
    h.server.hold(200, answerWith({logoJson(QStringLiteral("a.fr"), png)}));
    bool called = false;
    {
        // Destroyed at the closing brace, while the server still holds the answer.
        QObject sheet;
        service.search(QStringLiteral("Dupont"), {}, &sheet, [&](const LogoSearchResult&) { called = true; });
        ASSERT_TRUE(h.server.waitForRequests(1));
    }
    h.server.release();
    // The callback will not come, so the wait is on the service's own state. The journal line does
    // not depend on the caller and is written all the same.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.isRunning(); }, 5000));
    EXPECT_FALSE(called);
    EXPECT_EQ(h.lastJournalLine(), QStringLiteral("Recherche du logo de « Dupont » (m) : 1 logo proposé"));
}

TEST_F(LogoSearchServiceTest, AServiceDestroyedMidSearchCallsNobody)
{
    h.server.hold(200, answerWith({}));
    bool called = false;
    const qsizetype journal = h.journalSize();
    {
        // This service ends with its request still unanswered. Unlike a lost caller, a lost
        // service leaves no journal line either.
        LogoSearchService shortLived(h.engine.engine(), client);
        shortLived.search(QStringLiteral("Dupont"), {}, &context, [&](const LogoSearchResult&) { called = true; });
        ASSERT_TRUE(h.server.waitForRequests(1));
    }
    h.server.release();
    // No event announces that a call did not happen, so the released answer gets some time to
    // arrive before the checks.
    QTest::qWait(200);
    EXPECT_FALSE(called);
    EXPECT_EQ(h.journalSize(), journal);
}
