#pragma once

#include <QString>

// Catches the fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) on an alternate stack, so a
// stack overflow is caught too, and the type of an uncaught exception. The report file is opened (and emptied)
// now; at a crash the handler writes the signal and the frames of the crashing thread into it with
// async-signal-safe calls only, then lets the signal's default action end the process. The next start reads
// the file (takeCrashReport). Installed once per process; a second call does nothing and answers false.
// Answers false also when the file cannot be opened: the program then runs without crash reports.
bool installCrashHandler(const QString& reportFile, const QString& buildNumber, const QString& system);
