/*
 * Turns the text file an earlier crash left behind into one telemetry event. takeCrashReport
 * reads, removes and parses the file, crashEvent filters and cuts the texts, and
 * queuePreviousCrash runs the two in turn. The CrashReport in between still holds raw text. The
 * read has to come before installCrashHandler opens the same path, because that empties it.
 */
#include "app/CrashReports.h"

#include "app/Telemetry.h"
#include "model/FolderFile.h"
#include "model/Text.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>

namespace
{
constexpr qint64 maxReportBytes = 64 * 1024;
constexpr qsizetype maxFrames = 40;

bool isPermittedCrashCharacter(char32_t c)
{
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c)) {
        return true;
    }
    constexpr std::u32string_view punctuation = U" ._+:()-/";
    return punctuation.find(c) != std::u32string_view::npos;
}

// Cuts at the first space only, so a value may hold spaces itself: "system Linux 6" gives "system"
// and "Linux 6". Lines without a space and unknown keys are skipped; a repeated key replaces the
// earlier value, except "frame", which adds to the list.
void readLine(const QString& line, CrashReport& report)
{
    const qsizetype space = line.indexOf(u' ');
    if (space < 0) {
        return;
    }
    const QString key = line.left(space);
    const QString value = line.mid(space + 1);
    if (key == QLatin1String("build")) {
        report.build = value;
    } else if (key == QLatin1String("system")) {
        report.system = value;
    } else if (key == QLatin1String("signal")) {
        bool ok = false;
        const int number = value.toInt(&ok);
        if (ok) {
            report.signal = number;
        }
    } else if (key == QLatin1String("type")) {
        report.type = value;
    } else if (key == QLatin1String("frame")) {
        report.frames.append(value);
    }
}
} // namespace

QString crashSignalName(int signal)
{
    static constexpr std::array<std::pair<int, const char*>, 8> names{{
        {4, "SIGILL"},
        {5, "SIGTRAP"},
        {6, "SIGABRT"},
        {7, "SIGBUS"},
        {8, "SIGFPE"},
        {9, "SIGKILL"},
        {11, "SIGSEGV"},
        {13, "SIGPIPE"},
    }};
    for (const auto& [number, name] : names) {
        if (number == signal) {
            return QLatin1String(name);
        }
    }
    return QStringLiteral("signal ") + QString::number(signal);
}

QString filteredCrashText(const QString& text, qsizetype limit)
{
    // Works on whole code points, so a surrogate pair is never split. The cut comes after the
    // filter and counts kept characters only: "std::vector<int>" becomes "std::vectorint", 14
    // characters.
    QString kept;
    const QList<uint> scalars = text.toUcs4();
    for (const uint scalar : scalars) {
        const auto c = char32_t(scalar);
        if (isPermittedCrashCharacter(c)) {
            kept.append(QString::fromUcs4(&c, 1));
        }
    }
    return firstCharacters(kept, limit);
}

std::optional<CrashReport> takeCrashReport(const QString& reportFile)
{
    const std::optional<QByteArray> bytes = readFolderFile(reportFile, maxReportBytes);
    const QDateTime written = QFileInfo(reportFile).lastModified().toUTC();
    // Whatever bears the name goes, a pipe or a link included: this run's handler then starts a file of its own.
    QFile::remove(reportFile);
    if (!bytes) {
        return std::nullopt;
    }

    // Splitting "signal 11\nfra" gives two pieces, and "fra" is dropped. Even empty bytes give one
    // piece, so removeLast() has something to remove.
    QList<QByteArray> lines = bytes->split('\n');
    // The last piece is empty after a complete file; otherwise it is a line the crash or the bound cut off.
    lines.removeLast();
    CrashReport report{written, QStringLiteral("?"), QString()};
    for (const QByteArray& line : std::as_const(lines)) {
        readLine(QString::fromUtf8(line), report);
    }
    // Either one is enough. An uncaught exception normally leaves both: "type" from the terminate
    // handler, then signal 6 from the abort that follows.
    if (!report.signal && !report.type) {
        return std::nullopt;
    }
    return report;
}

TelemetryEvent crashEvent(const CrashReport& report, const BuildInfo& running)
{
    TelemetryEvent event;
    event.name = QStringLiteral("crash");
    event.date = report.date;
    event.app = running.buildNumber == report.build ? clientVersion(running)
                                                    : QStringLiteral("build ") + filteredCrashText(report.build, 40);
    event.system = filteredCrashText(report.system, 40);
    if (report.type) {
        event.values.emplace(QStringLiteral("type"), filteredCrashText(*report.type, 120));
    }
    if (report.signal) {
        event.values.emplace(QStringLiteral("signal"), crashSignalName(*report.signal));
    }
    if (!report.frames.isEmpty()) {
        // The list starts at the innermost frame, so the outermost are lost: of the 64 the handler
        // can write, 24 go.
        const QString pile = report.frames.mid(0, maxFrames).join(QStringLiteral(" / "));
        event.values.emplace(QStringLiteral("pile"), filteredCrashText(pile, 2000));
    }
    event.distribution = QStringLiteral("dmg");
    return event;
}

void queuePreviousCrash(const QString& reportFile, Telemetry& telemetry)
{
    // Taken before the setting is asked, since taking the report is what deletes the file.
    const auto report = takeCrashReport(reportFile);
    if (report && telemetry.isEnabled()) {
        telemetry.enqueue(crashEvent(*report));
    }
}
