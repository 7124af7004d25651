#pragma once

#include "app/TelemetryEvent.h"
#include "services/ClientIdentification.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class Telemetry;

// What the crash handler of an earlier run left in its report file.
struct CrashReport
{
    // When the file was last written: the moment of the crash.
    QDateTime date;
    QString build;
    QString system;
    std::optional<int> signal{};
    // The type of the uncaught exception that ended the run.
    std::optional<QString> type{};
    // "module+0x1a2b", the crashing thread's frames from the innermost.
    QStringList frames{};
};

// Reads the report file once (at most 64 KiB; a line cut off at the end is dropped) and deletes it. None when
// the file is missing, is no regular file, or says nothing of a crash (the empty file of a run that ended
// normally).
std::optional<CrashReport> takeCrashReport(const QString& reportFile);

// The "crash" event of a report: "app" is the running version text when the same build crashed, else
// "build " and the crashed build's number; the texts are filtered to letters, digits and " ._+:()-/" and cut
// (the build number and "system" 40, "type" 120, "pile" 2000 characters, at most 40 frames joined by " / ").
TelemetryEvent crashEvent(const CrashReport& report, const BuildInfo& running = BuildInfo::current());

// The name of a Linux signal number as the reports give it: "SIGSEGV", or "signal " and the number.
QString crashSignalName(int signal);

// Keeps only the characters a crash figure may hold, then the first `limit` characters.
QString filteredCrashText(const QString& text, qsizetype limit);

// At start-up: turns the report of the previous run into one "crash" event, queued only while statistics are
// on. The file is deleted either way.
void queuePreviousCrash(const QString& reportFile, Telemetry& telemetry);
