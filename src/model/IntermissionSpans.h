#pragma once

#include <QDateTime>

#include <vector>

class GameNight;
class LogEntry;

// One intermission of a loto, rebuilt from its journal: from the entry that opened it to the one that closed
// it, or to the present moment while it still runs.
struct IntermissionSpan
{
    QDateTime start;
    QDateTime end;
    bool ongoing = false;

    bool operator==(const IntermissionSpan&) const = default;

    // The span's length with the fraction dropped; 0 when the end is not after the start.
    qint64 wholeSeconds() const;
};

// An entry of kind "intermission"; it opens one when its label begins with "Début", and ends one otherwise.
bool isIntermissionEntry(const LogEntry& entry);
bool opensIntermission(const LogEntry& entry);

// The intermissions of the loto in journal order. A second start without an end replaces the first, an end
// without a start is ignored, and a start left open gives a span up to `now` only while the loto is in
// intermission. Never fails, writes nothing.
std::vector<IntermissionSpan> intermissionSpans(const GameNight& night, const QDateTime& now);
