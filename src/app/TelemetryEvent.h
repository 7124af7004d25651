#pragma once

#include "engine/Telemetry.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// One usage event waiting in the telemetry queue.
struct TelemetryEvent
{
    QString name;
    QDateTime date;
    QString app;
    QString system;
    TelemetryValues values{};
    // How the program was distributed; every event this program makes says "dmg".
    std::optional<QString> distribution{};

    bool operator==(const TelemetryEvent& other) const = default;
};

// The events as the queue file holds them: one JSON array, keys sorted, dates in UTC to the second, figures as
// bare numbers or strings.
QByteArray encodeTelemetryEvents(const std::vector<TelemetryEvent>& events);
// One event as an element of that array; the queue keeps it so that rewriting the file costs no re-encoding.
QByteArray encodeTelemetryEvent(const TelemetryEvent& event);
// The array of events already encoded one by one.
QByteArray joinTelemetryEvents(const std::vector<QByteArray>& encodedEvents);
// The body of one request: {"debug": false, "events": [...]}.
QByteArray encodeTelemetryBatch(const std::vector<TelemetryEvent>& events);
// The queue file read back; none when anything in it is not an event as written (a figure that is neither an
// integer nor a string rejects the whole file).
std::optional<std::vector<TelemetryEvent>> decodeTelemetryEvents(const QByteArray& json);
