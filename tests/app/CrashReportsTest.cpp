/*
 * Checks the way a crash report file turns into a telemetry event. Some tests write the report
 * text by hand and pass it through takeCrashReport and crashEvent. Others run the crash child as a
 * separate process, so that a real handler writes the file, and then play the next start with
 * queuePreviousCrash. Taking a report also removes what lies at its path, whether or not a report
 * came out of it, and the tests check both halves. Every test has its own temporary folder, so no
 * report passes from one test to another.
 */
#include "app/CrashReports.h"

#include "app/Telemetry.h"
#include "model/UserDefaults.h"
#include "services/WebService.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// The build that reads the reports. A report naming build 42 comes from the same program and gets
// its full client version; one naming 41 does not.
const BuildInfo running{QStringLiteral("1.4"), QStringLiteral("42")};

// A failed assertion here leaves the helper, not the calling test. The file is closed when the
// helper returns, so the bytes are on disk before the caller reads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString figure(const TelemetryEvent& event, const char* key)
{
    const auto found = event.values.find(QLatin1String(key));
    return found == event.values.end() ? QStringLiteral("<none>") : std::get<QString>(found->second);
}

// Takes the report from a real file, so the reading and the deletion are checked for each text
// given. The checks are EXPECT ones because ASSERT cannot be used in a function that returns a
// value; without a report the caller gets an empty event.
TelemetryEvent eventOf(const QByteArray& file)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("crash-report.txt"));
    writeFile(path, file);
    const auto report = takeCrashReport(path);
    EXPECT_TRUE(report.has_value());
    EXPECT_FALSE(QFile::exists(path));
    return report ? crashEvent(*report, running) : TelemetryEvent{};
}

// Runs the crash child, which crashes in the way asked, and answers how it ended.
QProcess::ExitStatus runChild(const QString& reportFile, const QString& how, int& signalOrCode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The sanitizers must leave the crash to the program's own handler.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_segv=0:handle_abort=0:detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(LUDORA_CRASH_CHILD), {reportFile, how});
    EXPECT_TRUE(child.waitForFinished(30000));
    // On Unix the exit code of a process that crashed is the number of the signal that ended it,
    // which the tests compare with SIGSEGV and SIGABRT.
    signalOrCode = child.exitCode();
    return child.exitStatus();
}
} // namespace

TEST(CrashReportsTest, ReportFilesBecomeFilteredCrashFigures)
{
    // Sixty frames, from 0x1a2b to 0x1a66, are more than a report may pass on. Forty stay, and the
    // first frame written stays first, so the cut falls at the far end of the pile.
    QByteArray sixty;
    for (int i = 0; i < 60; ++i) {
        sixty += "frame libfoo.so+0x" + QByteArray::number(0x1a2b + i, 16) + '\n';
    }
    const TelemetryEvent deep = eventOf("build 42\nsystem Debian 12.11.0\nsignal 11\n" + sixty);
    EXPECT_EQ(deep.name, QStringLiteral("crash"));
    EXPECT_EQ(deep.app, clientVersion(running));
    EXPECT_EQ(deep.system, QStringLiteral("Debian 12.11.0"));
    EXPECT_EQ(deep.distribution, QStringLiteral("dmg"));
    EXPECT_EQ(figure(deep, "signal"), QStringLiteral("SIGSEGV"));
    // Figures the report has no line for are left out of the event, not sent empty.
    EXPECT_EQ(figure(deep, "type"), QStringLiteral("<none>"));
    EXPECT_EQ(figure(deep, "exception"), QStringLiteral("<none>"));
    const QStringList pile = figure(deep, "pile").split(QStringLiteral(" / "));
    ASSERT_EQ(pile.size(), 40);
    EXPECT_EQ(pile.front(), QStringLiteral("libfoo.so+0x1a2b"));

    // Build 41 is not the running one, so the event carries the bare build number instead of this
    // client's version. Signal 7 is SIGBUS on Linux.
    const TelemetryEvent older = eventOf("build 41\nsystem Debian 12.11.0\nsignal 7\n");
    EXPECT_EQ(older.app, QStringLiteral("build 41"));
    EXPECT_EQ(figure(older, "signal"), QStringLiteral("SIGBUS"));
    EXPECT_EQ(figure(older, "pile"), QStringLiteral("<none>"));

    // A number without a known name is kept as a number.
    const TelemetryEvent unknown = eventOf("build 42\nsignal 42\n");
    EXPECT_EQ(figure(unknown, "signal"), QStringLiteral("signal 42"));

    // The type loses its quotation marks and is then cut to 120 characters: the 5 of "std::" and
    // 115 of the 300 x. The system text is cut to 40.
    const QString longType = QStringLiteral("\"std::") + QString(300, u'x') + QStringLiteral("\"\n");
    const TelemetryEvent typed =
        eventOf("build 42\nsystem " + QByteArray(60, 'L') + "\ntype " + longType.toUtf8() + "signal 6\n");
    EXPECT_EQ(figure(typed, "type"), QStringLiteral("std::") + QString(115, u'x'));
    EXPECT_EQ(typed.system, QString(40, u'L'));

    // The build line of another build is cleaned and cut like the other texts.
    const TelemetryEvent planted = eventOf("build 41\",<a>" + QByteArray(60000, 'x') + "\nsignal 11\n");
    // The quotation mark, comma and angle brackets go, which leaves "41a" and the x. The limit of
    // 40 applies to that text without the word "build": 3 characters and 37 x.
    EXPECT_EQ(planted.app, QStringLiteral("build 41a") + QString(37, u'x'));

    // Cut off in the middle of a frame: the partial line says nothing.
    const TelemetryEvent truncated = eventOf("build 42\nsignal 11\nframe a.so+0x10\nframe b.so+0x2");
    EXPECT_EQ(figure(truncated, "pile"), QStringLiteral("a.so+0x10"));
}

TEST(CrashReportsTest, AFileWithoutACrashGivesNothingAndIsDeleted)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("crash-report.txt"));
    EXPECT_FALSE(takeCrashReport(path).has_value());
    // An empty file, a report with no signal line, and a signal line without its line break, which
    // may have been cut short. None counts as a crash, yet the file goes each time.
    for (const QByteArray& contents : {QByteArray(), QByteArray("build 42\nsystem Debian\n"), QByteArray("signal 1")}) {
        writeFile(path, contents);
        EXPECT_FALSE(takeCrashReport(path).has_value());
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A pipe would hold the start for good, a link would lead elsewhere: neither is read, and both go so that this
// run's handler starts a file of its own.
TEST(CrashReportsTest, APipeOrALinkInPlaceOfTheReportIsNeitherReadNorFollowed)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("crash-report.txt"));
    const QString outside = folder.filePath(QStringLiteral("notes.txt"));
    // The link's target is a valid report on purpose: if the link were followed, a crash would
    // come out and the test would fail.
    writeFile(outside, "build 42\nsignal 11\n");
    const std::function<bool()> plants[] = {
        [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
        [&] { return QFile::link(outside, path); },
    };
    // Both plants use the same path, so the link can be made only if the pipe was removed before
    // it.
    for (const auto& plant : plants) {
        ASSERT_TRUE(plant());
        EXPECT_FALSE(takeCrashReport(path).has_value());
        // exists() follows a link to its target, so isSymLink() is asked too: it also sees a link
        // that leads nowhere.
        EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    }
    QFile notes(outside);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("build 42\nsignal 11\n"));
}

TEST(CrashReportsTest, FilteringKeepsLettersDigitsAndTheNinePunctuationMarks)
{
    // The space counts among the nine marks, and the one before the dropped "@[]" stays at the
    // end.
    EXPECT_EQ(filteredCrashText(QStringLiteral("Éric's \"app\", v1.2_3+x:(a)-b/c @[]\n"), 100),
              QStringLiteral("Érics app v1.2_3+x:(a)-b/c "));
    // The limit counts characters as a reader sees them: each e with its combining accent is two
    // UTF-16 units but one character, so a limit of 2 keeps four units.
    EXPECT_EQ(filteredCrashText(QStringLiteral("e\u0301e\u0301e\u0301"), 2), QStringLiteral("e\u0301e\u0301"));
}

TEST(CrashReportsTest, AChildKilledBySigsegvGivesOneCrashEventAtTheNextStart)
{
    TempFolder folder;
    const QString reportFile = folder.filePath(QStringLiteral("crash-report.txt"));
    int signal = 0;
    ASSERT_EQ(runChild(reportFile, QStringLiteral("segv"), signal), QProcess::CrashExit);
    EXPECT_EQ(signal, SIGSEGV);

    TestSettings settings;
    UserDefaults defaults(settings.settings());
    defaults.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("ftp://nowhere"));
    WebService web(defaults);
    Telemetry telemetry(folder.filePath(QStringLiteral("telemetry-queue.json")), defaults, web);
    queuePreviousCrash(reportFile, telemetry);
    ASSERT_EQ(telemetry.queue().size(), 1u);
    const TelemetryEvent event = telemetry.queue().front();
    EXPECT_EQ(event.name, QStringLiteral("crash"));
    EXPECT_EQ(figure(event, "signal"), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(event.system, QStringLiteral("Debian 12.11.0"));
    // The pile starts in the child's own code, not in the handler. The offset depends on the
    // build, so it is left open.
    EXPECT_TRUE(figure(event, "pile").startsWith(QStringLiteral("crash_child+0x")))
        << figure(event, "pile").toStdString();
    EXPECT_FALSE(QFile::exists(reportFile));

    // Read once: the next start finds nothing more.
    queuePreviousCrash(reportFile, telemetry);
    EXPECT_EQ(telemetry.queue().size(), 1u);
}

TEST(CrashReportsTest, AnUncaughtExceptionGivesItsTypeAndNothingIsQueuedWhileStatisticsAreOff)
{
    TempFolder folder;
    const QString reportFile = folder.filePath(QStringLiteral("crash-report.txt"));
    int signal = 0;
    ASSERT_EQ(runChild(reportFile, QStringLiteral("exception"), signal), QProcess::CrashExit);
    // An exception that leaves main ends in std::terminate, which aborts; hence SIGABRT here.
    EXPECT_EQ(signal, SIGABRT);
    const auto report = takeCrashReport(reportFile);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->type, QStringLiteral("std::runtime_error"));
    EXPECT_EQ(report->signal, SIGABRT);
    EXPECT_EQ(report->build, QStringLiteral("42"));

    // The first report was taken above, so the file found below can only come from this second
    // crash.
    ASSERT_EQ(runChild(reportFile, QStringLiteral("segv"), signal), QProcess::CrashExit);
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    WebService web(defaults);
    Telemetry telemetry(folder.filePath(QStringLiteral("telemetry-queue.json")), defaults, web);
    telemetry.setEnabled(false);
    queuePreviousCrash(reportFile, telemetry);
    EXPECT_TRUE(telemetry.queue().empty());
    // The report goes even with statistics off, so that turning them on later does not send an old
    // crash.
    EXPECT_FALSE(QFile::exists(reportFile));
}
