/*
 * Checks the path of a statistics event: encoded as JSON, kept in memory and in a queue file,
 * posted to a loopback server in batches, then dropped or kept according to the answer. Most
 * events carry a running number, so a test can tell exactly which ones were sent, kept or pushed
 * out. Special answers are set on the server before the events that will meet them, and the tests
 * let requests arrive and sending stop before they judge the outcome. An ftp address keeps events
 * from leaving when only the queue matters.
 */
#include "app/Telemetry.h"

#include "model/UserDefaults.h"
#include "services/WebService.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace
{
// Whole seconds, since the encoding drops milliseconds and an event read back from the file must
// equal the one queued.
const QDateTime eventDate(QDate(2026, 3, 14), QTime(20, 15, 30), Qt::UTC);

// The index is stored as a qint64 because queuedFigures() takes that very type out of the variant.
TelemetryEvent numbered(int index)
{
    return TelemetryEvent{QStringLiteral("loto_demarre"),
                          eventDate,
                          QStringLiteral("1.4 (27)"),
                          QStringLiteral("Debian 12.11.0"),
                          {{QStringLiteral("jeux"), qint64(index)}},
                          QStringLiteral("dmg")};
}

// A missing or unreadable file gives empty bytes, which differ from the "[]" of a queue saved
// empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion leaves this helper only, not the test that called it. The file is flushed and
// closed on return.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The "jeux" figures of the events of one request body.
std::vector<qint64> batchFigures(const QByteArray& body)
{
    // A body that is not JSON gives an empty list, which then fails the comparison with the
    // expected run.
    std::vector<qint64> figures;
    const QJsonArray events = QJsonDocument::fromJson(body).object().value(QStringLiteral("events")).toArray();
    for (const QJsonValue& event : events) {
        figures.push_back(event.toObject().value(QStringLiteral("values")).toObject().value("jeux").toInteger());
    }
    return figures;
}

// The second argument is a length, not an end: range(50, 20) runs from 50 to 69.
std::vector<qint64> range(qint64 first, qint64 count)
{
    std::vector<qint64> numbers;
    for (qint64 i = 0; i < count; ++i) {
        numbers.push_back(first + i);
    }
    return numbers;
}

class TelemetryTest : public ::testing::Test
{
protected:
    // The address is set once the members already exist, so it has to be read when sending and not
    // at construction. Tests that change it later rely on this too.
    TelemetryTest() { defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString()); }

    void queueNumbered(int count)
    {
        for (int i = 0; i < count; ++i) {
            telemetry.enqueue(numbered(i));
        }
    }

    std::vector<qint64> queuedFigures() const
    {
        std::vector<qint64> figures;
        for (const TelemetryEvent& event : telemetry.queue()) {
            // Throws if an event has no "jeux" integer, so this suits only queues filled from
            // numbered().
            figures.push_back(std::get<qint64>(event.values.at(QStringLiteral("jeux"))));
        }
        return figures;
    }

    void waitUntilIdle()
    {
        // The queue can be idle for a moment between two sends. After the first wait, the event
        // loop runs another 50 ms, and a batch started meanwhile makes the second check fail.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !telemetry.isSending(); }, 10000));
        QTest::qWait(50);
        ASSERT_FALSE(telemetry.isSending());
    }

    // Each member may use those above it: the file lies in the folder, the web service reads the
    // defaults, and the telemetry takes all three.
    TempFolder folder;
    QString queueFile = folder.filePath(QStringLiteral("telemetry-queue.json"));
    LoopbackHttpServer server;
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    WebService web{defaults};
    Telemetry telemetry{queueFile, defaults, web};
};
} // namespace

TEST(TelemetryEventTest, EncodesSortedKeysUtcSecondsAndBareFigures)
{
    // 21:15:30.450 one hour ahead of UTC must come out as 20:15:30Z: converted, and cut to the
    // second.
    TelemetryEvent event{
        QStringLiteral("erreur"),
        QDateTime(QDate(2026, 3, 14), QTime(21, 15, 30, 450), QTimeZone(3600)),
        QStringLiteral("1.4 (27)"),
        QStringLiteral("Debian 12.11.0"),
        {{QStringLiteral("type"), QStringLiteral("LotoError.noGameNight")}, {QStringLiteral("jeux"), qint64(3)}},
        QStringLiteral("dmg")};
    EXPECT_EQ(encodeTelemetryEvents({event}),
              QByteArray(R"j([{"app":"1.4 (27)","date":"2026-03-14T20:15:30Z","distribution":"dmg","name":"erreur",)j"
                         R"j("system":"Debian 12.11.0","values":{"jeux":3,"type":"LotoError.noGameNight"}}])j"));
    // A missing distribution leaves its key out altogether, while empty values stay as an empty
    // object.
    event.distribution.reset();
    event.values.clear();
    EXPECT_EQ(encodeTelemetryBatch({event}),
              QByteArray(R"j({"debug":false,"events":[{"app":"1.4 (27)","date":"2026-03-14T20:15:30Z",)j"
                         R"j("name":"erreur","system":"Debian 12.11.0","values":{}}]})j"));
    EXPECT_EQ(encodeTelemetryEvents({}), QByteArray("[]"));
}

TEST(TelemetryEventTest, QueueFilesReadBackOnlyWhenEveryFigureIsAnIntegerOrAString)
{
    // Ends just before the values, so that each case supplies them and the closing brackets are
    // added after it.
    const QByteArray head = R"([{"name":"n","date":"2026-03-14T20:15:30Z","app":"a","system":"s","values":)";
    struct Case
    {
        QByteArray values;
        bool readable;
    };
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Passing through a
    // double would give ...992, which the exact comparison below would catch.
    const Case cases[] = {
        {R"({"jeux":3,"type":"t"})", true},
        {R"({"jeux":9007199254740993})", true},
        {R"({"jeux":{"n":3}})", false},
        {R"({"jeux":2.5})", false},
        {R"({"jeux":null})", false},
        {R"({"jeux":true})", false},
        {R"({"jeux":[3]})", false},
        {R"([3])", false},
    };
    for (const Case& c : cases) {
        const auto events = decodeTelemetryEvents(head + c.values + "}]");
        EXPECT_EQ(events.has_value(), c.readable) << c.values.constData();
    }
    const auto big = decodeTelemetryEvents(head + R"({"jeux":9007199254740993})" + "}]");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(std::get<qint64>(big->front().values.at(QStringLiteral("jeux"))), 9007199254740993LL);
    // The date is required. Below, text that is no JSON, and JSON that is no array, are refused as
    // well.
    EXPECT_FALSE(decodeTelemetryEvents(R"([{"name":"n","app":"a","system":"s","values":{}}])").has_value());
    EXPECT_FALSE(decodeTelemetryEvents("not json").has_value());
    EXPECT_FALSE(decodeTelemetryEvents("{}").has_value());
}

TEST_F(TelemetryTest, QueueSurvivesARestartThroughItsFile)
{
    queueNumbered(3);
    // A second object on the same file stands for the next run of the program.
    Telemetry restarted(queueFile, defaults, web);
    restarted.loadQueue();
    EXPECT_EQ(restarted.queue(), telemetry.queue());
    EXPECT_EQ(restarted.queue().size(), 3u);

    // One figure of the wrong kind makes the whole file unreadable. Loading it then empties the
    // three events held in memory and does not leave them there.
    writeFile(queueFile, R"([{"name":"n","date":"2026-03-14T20:15:30Z","app":"a","system":"s","values":{"x":{}}}])");
    restarted.loadQueue();
    EXPECT_TRUE(restarted.queue().empty());
}

// A pipe in place of the queue would hold the start for good; a link would have the queue overwrite what it
// points to. Neither is read, and the next save puts a file of the queue's own in their place.
TEST_F(TelemetryTest, APipeOrALinkInPlaceOfTheQueueIsNeitherReadNorWrittenThrough)
{
    const QString outside = folder.filePath(QStringLiteral("notes.txt"));
    // The linked file holds a valid queue on purpose: if the link were followed, its event would
    // show up in memory.
    const QByteArray notes = encodeTelemetryEvents({numbered(7)});
    writeFile(outside, notes);
    // Opening a pipe for reading waits for a writer, and none ever comes here.
    const std::function<bool()> plants[] = {
        [&] { return mkfifo(QFile::encodeName(queueFile).constData(), 0600) == 0; },
        [&] { return QFile::link(outside, queueFile); },
    };
    std::size_t sent = 0;
    for (const auto& plant : plants) {
        // Neither a pipe nor a link can be made over an existing file, and the first round leaves
        // one.
        QFile::remove(queueFile);
        ASSERT_TRUE(plant());
        // In the second round the event kept from the first is still in memory, so an empty queue
        // also shows that loading replaced it.
        telemetry.loadQueue();
        EXPECT_TRUE(telemetry.queue().empty());

        // Set before the event that will meet it. A failing answer keeps the event, so the queue
        // is not emptied and saved again by a success.
        server.respond(500, "{}");
        telemetry.enqueue(numbered(1));
        EXPECT_TRUE(QFileInfo(queueFile).isFile());
        EXPECT_FALSE(QFileInfo(queueFile).isSymLink());
        EXPECT_EQ(decodeTelemetryEvents(readFile(queueFile)), std::optional(telemetry.queue()));
        // The server keeps its requests over both rounds, hence a count that goes on from one to
        // the next.
        ASSERT_TRUE(server.waitForRequests(++sent));
        waitUntilIdle();
    }
    EXPECT_EQ(readFile(outside), notes);
}

TEST_F(TelemetryTest, SendsInBatchesOfFiftyInQueueOrderAndEmptiesTheFile)
{
    // The first request already holds fifty events, so a batch is put together after this burst of
    // calls and not at the first of them. Each success then leads to the next batch: 50, 50 and
    // 20.
    queueNumbered(120);
    ASSERT_TRUE(server.waitForRequests(3));
    waitUntilIdle();
    // Read after the queue has gone idle, so that a fourth request would have been noticed.
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(batchFigures(server.requests()[0].body), range(0, 50));
    EXPECT_EQ(batchFigures(server.requests()[1].body), range(50, 50));
    EXPECT_EQ(batchFigures(server.requests()[2].body), range(100, 20));
    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/telemetry");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("X-Ludora-Client"), "ludora-app");
    EXPECT_TRUE(telemetry.queue().empty());
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));
}

TEST_F(TelemetryTest, AFailedAnswerKeepsItsBatchAndTheRestUntilTheNextEvent)
{
    // Answers are used in order: the first batch is accepted, the second fails. The failure ends
    // the run, so the last twenty events are not tried.
    server.respond(200, "{}");
    server.respond(500, "{}");
    queueNumbered(120);
    ASSERT_TRUE(server.waitForRequests(2));
    waitUntilIdle();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(queuedFigures(), range(50, 70));
    EXPECT_EQ(decodeTelemetryEvents(readFile(queueFile))->size(), 70u);

    // The next event starts again from the oldest kept.
    telemetry.enqueue(numbered(120));
    // 71 events wait by then, 50 to 120, which makes two more requests. No answer was set for
    // them, and the server accepts them by default.
    ASSERT_TRUE(server.waitForRequests(4));
    waitUntilIdle();
    EXPECT_EQ(batchFigures(server.requests()[2].body), range(50, 50));
    EXPECT_TRUE(telemetry.queue().empty());
}

TEST_F(TelemetryTest, RefusingStatusesDropTheirBatchAndOthersKeepIt)
{
    // A refusal for good: the fifty events go, and sending carries on with the twenty left.
    server.respond(413, "{}");
    queueNumbered(70);
    ASSERT_TRUE(server.waitForRequests(2));
    waitUntilIdle();
    EXPECT_EQ(batchFigures(server.requests()[1].body), range(50, 20));
    EXPECT_TRUE(telemetry.queue().empty());

    // These statuses keep the batch and stop, so each round makes one request. The kept events
    // pile up, and each new one is sent along with those before it.
    for (int status : {302, 404, 429, 503}) {
        const auto before = server.requests().size();
        server.respond(status, "{}");
        telemetry.enqueue(numbered(status));
        ASSERT_TRUE(server.waitForRequests(qsizetype(before) + 1));
        waitUntilIdle();
        EXPECT_FALSE(telemetry.queue().empty()) << status;
    }
}

TEST_F(TelemetryTest, ALostConnectionKeepsEverything)
{
    // The request arrives but gets no answer at all, which counts as a failure and not as a
    // refusal.
    server.closeUnanswered(1);
    queueNumbered(5);
    ASSERT_TRUE(server.waitForRequests(1));
    waitUntilIdle();
    EXPECT_EQ(telemetry.queue().size(), 5u);
}

TEST_F(TelemetryTest, TheCapTrimmingTheFrontWhileABatchWaitsRemovesOnlyTheSentEvents)
{
    // A held answer leaves the batch waiting until release(), which gives time to change the queue
    // underneath it.
    server.hold(200, "{}");
    queueNumbered(60);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(batchFigures(server.requests()[0].body), range(0, 50));
    // 460 more while the first batch waits: the queue reaches 520 and the oldest 20 (all in the batch) go.
    for (int i = 60; i < 520; ++i) {
        telemetry.enqueue(numbered(i));
    }
    EXPECT_EQ(telemetry.queue().size(), 500u);
    EXPECT_EQ(queuedFigures().front(), 20);

    // Set before the first answer is released: the second batch leaves at once, and an accepted
    // one would shorten the queue before it is checked.
    server.hold(500, "{}");
    server.release();
    // Twenty of the fifty sent events had already been trimmed, so only thirty may be removed.
    // Taking fifty off the front would lose 50 to 69 without their ever having been sent.
    ASSERT_TRUE(server.waitForRequests(2));
    // Events 20 to 49 were sent and leave; 50 onwards stay, none unsent is lost.
    EXPECT_EQ(queuedFigures(), range(50, 470));
    EXPECT_EQ(batchFigures(server.requests()[1].body), range(50, 50));
    server.release();
    waitUntilIdle();
    EXPECT_EQ(queuedFigures(), range(50, 470));
}

TEST_F(TelemetryTest, TheFiveHundredAndFirstEventPushesTheOldestOut)
{
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    // The numbers run from 0 to 500. Event 0 is the one pushed out, both in memory and in the
    // file.
    queueNumbered(501);
    EXPECT_EQ(queuedFigures(), range(1, 500));
    EXPECT_EQ(decodeTelemetryEvents(readFile(queueFile))->size(), 500u);
}

TEST_F(TelemetryTest, TurningStatisticsOffEmptiesTheQueueAndStopsSending)
{
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    queueNumbered(4);
    telemetry.setEnabled(false);
    EXPECT_TRUE(telemetry.queue().empty());
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));

    defaults.setValue(QStringLiteral("webServiceAddress"), server.url().toString());
    // Events are planted in the file and the address works again, so only the refusal stands
    // between them and the server.
    writeFile(queueFile, encodeTelemetryEvents({numbered(1)}));
    telemetry.loadQueue();
    telemetry.flush();
    // No request is expected, so there is nothing to wait for but a fixed delay.
    QTest::qWait(100);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TelemetryTest, TurningStatisticsOffLosesTheEventsEvenFromAReadOnlyQueueFile)
{
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    queueNumbered(10);
    // A file the program may not rewrite in place: replacing it must still drop the refused events.
    ASSERT_TRUE(QFile::setPermissions(queueFile, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    telemetry.setEnabled(false);
    EXPECT_TRUE(telemetry.queue().empty());
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));

    // If the refused events had stayed in the file, this new run, with statistics on again, would
    // load them and send them.
    telemetry.setEnabled(true);
    Telemetry restarted(queueFile, defaults, web);
    restarted.loadQueue();
    EXPECT_TRUE(restarted.queue().empty());
}

TEST_F(TelemetryTest, AQueueFoundWhileStatisticsAreOffIsDropped)
{
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    queueNumbered(3);
    // Written to the defaults and not through setEnabled(), which would have emptied the file
    // itself. The next run thus finds three events that it may not keep.
    defaults.setValue(QStringLiteral("sendAnonymousStats"), false);
    Telemetry restarted(queueFile, defaults, web);
    restarted.loadQueue();
    EXPECT_TRUE(restarted.queue().empty());
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));
    // Turning statistics on again brings nothing back, since the file was overwritten and not
    // merely ignored.
    defaults.setValue(QStringLiteral("sendAnonymousStats"), true);
    restarted.loadQueue();
    EXPECT_TRUE(restarted.queue().empty());
}

TEST_F(TelemetryTest, TurningStatisticsOffWhileABatchWaitsLeavesAnEmptyQueue)
{
    server.hold(200, "{}");
    queueNumbered(3);
    ASSERT_TRUE(server.waitForRequests(1));
    // The queue is emptied while three of its events are on their way. The success that follows
    // then has nothing left to remove and must cope with that.
    telemetry.setEnabled(false);
    server.release();
    waitUntilIdle();
    EXPECT_TRUE(telemetry.queue().empty());
    EXPECT_EQ(readFile(queueFile), QByteArray("[]"));
}

TEST_F(TelemetryTest, TheStoredChoiceIsReadAsABooleanAcrossRestarts)
{
    const QString key = QStringLiteral("sendAnonymousStats");
    // With nothing stored, statistics are on. A text that is no boolean, and the integer 0, leave
    // them on too: only a real refusal turns them off.
    EXPECT_TRUE(telemetry.isEnabled());
    defaults.setValue(key, QStringLiteral("peut-être"));
    EXPECT_TRUE(telemetry.isEnabled());
    defaults.setValue(key, 0);
    EXPECT_TRUE(telemetry.isEnabled());
    telemetry.setEnabled(false);
    EXPECT_FALSE(telemetry.isEnabled());

    // An INI file keeps a boolean as text, so the next run reads "false" and must still take it
    // for a refusal.
    settings.settings().sync();
    QSettings reopened(settings.fileName(), QSettings::IniFormat);
    UserDefaults restartedDefaults(reopened);
    Telemetry restarted(queueFile, restartedDefaults, web);
    EXPECT_FALSE(restarted.isEnabled());
    restarted.setEnabled(true);
    EXPECT_TRUE(restarted.isEnabled());
}

TEST_F(TelemetryTest, TheFirstLaunchEventIsDecidedOncePerInstallation)
{
    struct Case
    {
        bool firstLaunch;
        bool enabled;
        size_t queuedAtFirst;
    };
    // The event is queued only on a first launch with statistics on. The other three cases queue
    // nothing.
    const Case cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}, {false, false, 0}};
    for (const Case& c : cases) {
        // Fresh settings for each case, because the mark left by the first call would decide all
        // those after it.
        TestSettings own;
        UserDefaults ownDefaults(own.settings());
        ownDefaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
        ownDefaults.setValue(QStringLiteral("sendAnonymousStats"), c.enabled);
        TempFolder ownFolder;
        Telemetry own1(ownFolder.filePath(QStringLiteral("q.json")), ownDefaults, web);
        own1.recordFirstLaunch(c.firstLaunch, eventDate);
        // Stops the test on a wrong size, before front() is called below.
        ASSERT_EQ(own1.queue().size(), c.queuedAtFirst) << c.firstLaunch << c.enabled;
        // The mark is set even when nothing was queued, so an installation that began with
        // statistics off is not announced later.
        EXPECT_TRUE(ownDefaults.boolValue(QStringLiteral("telemetryFirstLaunchDone")));
        if (c.queuedAtFirst == 1) {
            const TelemetryEvent event = own1.queue().front();
            EXPECT_EQ(event.name, QStringLiteral("premier_lancement"));
            EXPECT_TRUE(event.values.empty());
            EXPECT_EQ(event.distribution, QStringLiteral("dmg"));
        }
        // Statistics on and a first launch again: still nothing.
        ownDefaults.setValue(QStringLiteral("sendAnonymousStats"), true);
        own1.recordFirstLaunch(true, eventDate);
        EXPECT_EQ(own1.queue().size(), c.queuedAtFirst);
    }
}
