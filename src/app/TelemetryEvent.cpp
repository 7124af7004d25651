/*
 * Turns usage events into compact JSON and reads them back. Writing goes through eventObject for
 * the queue file and the request body alike, so an event has the same shape in both. Reading goes
 * the other way, through readEvent and its helpers, and is all or nothing: the first element that
 * does not fit makes the whole result none. A change to a key or to the type of a value therefore
 * has to be made in both directions.
 */
#include "app/TelemetryEvent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <limits>

namespace
{
// An internet date and time in UTC, without fractional seconds.
QString dateText(const QDateTime& date)
{
    // The conversion comes first so that the text ends in "Z": 14:30 at UTC+2 is written as
    // 12:30:00Z. Milliseconds are lost here, so an event read back can differ from the one in
    // memory.
    return date.toUTC().toString(Qt::ISODate);
}

QJsonValue figure(const TelemetryValue& value)
{
    if (const auto* number = std::get_if<qint64>(&value)) {
        return QJsonValue(*number);
    }
    // std::get throws when the value holds another type, so a new alternative in TelemetryValue
    // needs its own branch above.
    return QJsonValue(std::get<QString>(value));
}

// QJsonObject keeps its keys sorted, so every object is written in ascending key order.
QJsonObject eventObject(const TelemetryEvent& event)
{
    QJsonObject values;
    for (const auto& [key, value] : event.values) {
        values.insert(key, figure(value));
    }
    QJsonObject object{
        {QStringLiteral("name"), event.name},
        {QStringLiteral("date"), dateText(event.date)},
        {QStringLiteral("app"), event.app},
        {QStringLiteral("system"), event.system},
        {QStringLiteral("values"), values},
    };
    // Without a distribution the key is left out rather than written as null; readEvent takes both
    // for "none".
    if (event.distribution) {
        object.insert(QStringLiteral("distribution"), *event.distribution);
    }
    return object;
}

QJsonArray eventArray(const std::vector<TelemetryEvent>& events)
{
    QJsonArray array;
    for (const TelemetryEvent& event : events) {
        array.append(eventObject(event));
    }
    return array;
}

std::optional<TelemetryValue> readFigure(const QJsonValue& value)
{
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        // Two different fallbacks tell a whole number from one toInteger() refuses (a fraction, out of range).
        const qint64 low = value.toInteger(std::numeric_limits<qint64>::min());
        const qint64 high = value.toInteger(std::numeric_limits<qint64>::max());
        // 7 comes back as 7 from both calls, while 2.5 comes back as the two opposite limits. A
        // number that equals one of the limits still passes, because both calls then return it.
        if (low == high) {
            return low;
        }
    }
    return std::nullopt;
}

std::optional<QString> readText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<TelemetryEvent> readEvent(const QJsonValue& value)
{
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const auto name = readText(object, QStringLiteral("name"));
    const auto date = readText(object, QStringLiteral("date"));
    const auto app = readText(object, QStringLiteral("app"));
    const auto system = readText(object, QStringLiteral("system"));
    const QJsonValue values = object.value(QStringLiteral("values"));
    if (!name || !date || !app || !system || !values.isObject()) {
        return std::nullopt;
    }
    TelemetryEvent event{*name, QDateTime::fromString(*date, Qt::ISODate), *app, *system};
    if (!event.date.isValid()) {
        return std::nullopt;
    }
    // A text with another offset is accepted and becomes the same instant in UTC.
    event.date = event.date.toUTC();
    const QJsonObject figures = values.toObject();
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        const auto figureValue = readFigure(it.value());
        if (!figureValue) {
            return std::nullopt;
        }
        event.values.emplace(it.key(), *figureValue);
    }
    const QJsonValue distribution = object.value(QStringLiteral("distribution"));
    // An absent or null distribution stays empty, but a number, a boolean, an array or an object
    // rejects the event.
    if (distribution.isString()) {
        event.distribution = distribution.toString();
    } else if (!distribution.isUndefined() && !distribution.isNull()) {
        return std::nullopt;
    }
    return event;
}
} // namespace

QByteArray encodeTelemetryEvent(const TelemetryEvent& event)
{
    return QJsonDocument(eventObject(event)).toJson(QJsonDocument::Compact);
}

QByteArray joinTelemetryEvents(const std::vector<QByteArray>& encodedEvents)
{
    QByteArray array = "[";
    for (const QByteArray& encoded : encodedEvents) {
        // A size above 1 means that an element already follows the bracket, so the first one gets
        // no comma and an empty list gives "[]". The pieces are not parsed: each must be one
        // complete JSON value.
        if (array.size() > 1) {
            array += ',';
        }
        array += encoded;
    }
    return array + ']';
}

// Gives the same bytes as joining pieces encoded earlier, since both ways use the same two
// functions.
QByteArray encodeTelemetryEvents(const std::vector<TelemetryEvent>& events)
{
    std::vector<QByteArray> encoded;
    encoded.reserve(events.size());
    for (const TelemetryEvent& event : events) {
        encoded.push_back(encodeTelemetryEvent(event));
    }
    return joinTelemetryEvents(encoded);
}

QByteArray encodeTelemetryBatch(const std::vector<TelemetryEvent>& events)
{
    const QJsonObject batch{{QStringLiteral("debug"), false}, {QStringLiteral("events"), eventArray(events)}};
    return QJsonDocument(batch).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<TelemetryEvent>> decodeTelemetryEvents(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON that is not an array is refused too. An empty array is a good result: an empty
    // list, not none.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return std::nullopt;
    }
    std::vector<TelemetryEvent> events;
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        auto event = readEvent(value);
        if (!event) {
            return std::nullopt;
        }
        events.push_back(std::move(*event));
    }
    return events;
}
