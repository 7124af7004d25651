/*
 * Rebuilds intermissions by walking the journal in sequence order and pairing each opening entry
 * with the next closing one. Reading the journal may load it from the store.
 */
#include "model/IntermissionSpans.h"

#include "model/GameNight.h"
#include "model/LogEntry.h"

#include <algorithm>
#include <optional>

qint64 IntermissionSpan::wholeSeconds() const
{
    // 90,500 ms gives 90; an end 5 seconds before the start gives -5, raised to 0.
    return std::max<qint64>(0, start.msecsTo(end) / 1000);
}

bool isIntermissionEntry(const LogEntry& entry)
{
    return entry.kindRaw() == rawText(LogEventKind::intermission);
}

bool opensIntermission(const LogEntry& entry)
{
    return isIntermissionEntry(entry) && entry.label().startsWith(QStringLiteral("Début"));
}

std::vector<IntermissionSpan> intermissionSpans(const GameNight& night, const QDateTime& now)
{
    std::vector<IntermissionSpan> spans;
    std::optional<QDateTime> pendingStart;
    for (const LogEntry* entry : night.sortedLog()) {
        if (!isIntermissionEntry(*entry)) {
            continue;
        }
        if (opensIntermission(*entry)) {
            // Starts at 20:00 and 20:10 followed by an end at 20:30 give one span, 20:10 to 20:30.
            pendingStart = entry->timestamp();
        } else if (pendingStart) {
            spans.push_back({*pendingStart, entry->timestamp(), false});
            pendingStart.reset();
        }
    }
    if (pendingStart && night.inIntermission()) {
        spans.push_back({*pendingStart, now, true});
    }
    return spans;
}
