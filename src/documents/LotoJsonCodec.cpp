/*
 * Turns the export records into JSON text and back. Encoding walks from the night down through
 * games, targets, draws, prizes, claims and log entries, one function per record, and decoding
 * mirrors that walk. The two halves share nothing but the key names and the record types, so a
 * field added to a record has to be handled in both. A date that cannot be written leaves the
 * encoder as an ExportError, while a shape problem found in decoding is thrown as JsonShapeError
 * and ends as an absent result in decodeLotoJson.
 */
#include "documents/LotoJsonCodec.h"

#include "documents/ExportError.h"
#include "model/StrictJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// Gives the UTC text of a date, or throws an ExportError that carries the key, so that the caller
// can tell which field was at fault. The range of 1 to 9999 keeps the year to the four digits of
// the ISO form.
QString dateText(const QDateTime& date, const char* key)
{
    if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999) {
        throw ExportError(ExportError::invalidDate, QString::fromLatin1(key));
    }
    // Qt's ISO form in UTC drops the milliseconds and ends in "Z".
    return date.toUTC().toString(Qt::ISODate);
}

void putDate(QJsonObject& object, const char* key, const QDateTime& date)
{
    object.insert(QLatin1String(key), dateText(date, key));
}

// An absent date adds no key. The dereferenced value selects the overload above, so an invalid
// date that is present still throws.
void putDate(QJsonObject& object, const char* key, const std::optional<QDateTime>& date)
{
    if (date) {
        putDate(object, key, *date);
    }
}

// An absent value leaves its key out: the format never writes null.
template <class T> void putIfPresent(QJsonObject& object, const char* key, const std::optional<T>& value)
{
    if (value) {
        object.insert(QLatin1String(key), *value);
    }
}

// Keeps the order of the vector. An empty vector gives an empty array, not a missing key, which
// matters because requiredList refuses a document without the key.
template <class T, class Encode> QJsonArray arrayOf(const std::vector<T>& values, Encode encode)
{
    QJsonArray array;
    for (const T& value : values) {
        array.append(encode(value));
    }
    return array;
}

// The optional cancelledAt is added after the braces because an initializer list cannot leave a
// key out. The order of insertion has no effect on the text, since QJsonObject sorts its keys.
QJsonObject encodeDraw(const ExportDraw& draw)
{
    QJsonObject object{{QStringLiteral("value"), draw.value}, {QStringLiteral("cancelled"), draw.cancelled}};
    putDate(object, "timestamp", draw.timestamp);
    putDate(object, "cancelledAt", draw.cancelledAt);
    return object;
}

// The lambda hands the numbers through unchanged; it is there because arrayOf wants an encoder for
// its elements.
QJsonObject encodeClaim(const ExportClaim& claim)
{
    QJsonObject object{{QStringLiteral("status"), claim.status},
                       {QStringLiteral("name"), claim.name},
                       {QStringLiteral("table"), claim.table},
                       {QStringLiteral("cardNumber"), claim.cardNumber},
                       {QStringLiteral("declaredNumbers"), arrayOf(claim.declaredNumbers, [](qint64 n) { return n; })},
                       {QStringLiteral("rejectionReason"), claim.rejectionReason},
                       {QStringLiteral("validatedAnyway"), claim.validatedAnyway}};
    putDate(object, "timestamp", claim.timestamp);
    putDate(object, "decidedAt", claim.decidedAt);
    putIfPresent(object, "triggerDrawValue", claim.triggerDrawValue);
    return object;
}

// The picture's name and its bytes are independent: a prize may carry imageName without
// imageBase64.
QJsonObject encodePrize(const ExportPrize& prize)
{
    QJsonObject object{{QStringLiteral("title"), prize.title},
                       {QStringLiteral("details"), prize.details},
                       {QStringLiteral("donor"), prize.donor},
                       {QStringLiteral("order"), prize.order}};
    putIfPresent(object, "imageName", prize.imageName);
    putIfPresent(object, "imageBase64", prize.imageBase64);
    return object;
}

// Encodes its prizes and claims through arrayOf, so an invalid date in one claim aborts the whole
// document and not just that claim.
QJsonObject encodeTarget(const ExportTarget& target)
{
    QJsonObject object{{QStringLiteral("type"), target.type},
                       {QStringLiteral("order"), target.order},
                       {QStringLiteral("status"), target.status},
                       {QStringLiteral("prizes"), arrayOf(target.prizes, encodePrize)},
                       {QStringLiteral("claims"), arrayOf(target.claims, encodeClaim)}};
    putDate(object, "closedAt", target.closedAt);
    return object;
}

// A game that has not started or finished simply lacks startedAt or finishedAt; createdAt is
// required and throws when invalid.
QJsonObject encodeGame(const ExportGame& game)
{
    QJsonObject object{{QStringLiteral("number"), game.number},
                       {QStringLiteral("format"), game.format},
                       {QStringLiteral("status"), game.status},
                       {QStringLiteral("draws"), arrayOf(game.draws, encodeDraw)},
                       {QStringLiteral("targets"), arrayOf(game.targets, encodeTarget)}};
    putDate(object, "createdAt", game.createdAt);
    putDate(object, "startedAt", game.startedAt);
    putDate(object, "finishedAt", game.finishedAt);
    return object;
}

// gameNumber appears only for an entry that has one, and decodeLogEntry reads it back as optional.
QJsonObject encodeLogEntry(const ExportLogEntry& entry)
{
    QJsonObject object{{QStringLiteral("type"), entry.type}, {QStringLiteral("label"), entry.label}};
    putDate(object, "timestamp", entry.timestamp);
    putIfPresent(object, "gameNumber", entry.gameNumber);
    return object;
}

// Decoding. The readers throw JsonShapeError at the first key that is missing or of the wrong type.

QLatin1String key(const char* name)
{
    return QLatin1String(name);
}

// The test is on the presence of the value, not on the value itself: a key holding false passes
// and returns false.
bool requiredBool(const QJsonObject& object, const char* name)
{
    const std::optional<bool> value = optionalBool(object, key(name));
    if (!value) {
        throw JsonShapeError(std::string("missing ") + name);
    }
    return *value;
}

// Tells an absent date from a bad one: without the key the result is empty, but a text that does
// not parse throws, so a damaged date is never taken for "not set".
std::optional<QDateTime> optionalDate(const QJsonObject& object, const char* name)
{
    const std::optional<QString> text = optionalText(object, key(name));
    if (!text) {
        return std::nullopt;
    }
    const QDateTime date = QDateTime::fromString(*text, Qt::ISODate);
    if (!date.isValid()) {
        throw JsonShapeError(std::string("not a date: ") + name);
    }
    return date;
}

// Builds on optionalDate, so a malformed text is reported there and only absence is reported here.
QDateTime requiredDate(const QJsonObject& object, const char* name)
{
    const std::optional<QDateTime> date = optionalDate(object, name);
    if (!date) {
        throw JsonShapeError(std::string("missing ") + name);
    }
    return *date;
}

// Decodes the elements in array order. T is deduced from the decoder's return type. An exception
// from one element leaves the function, so a list is never returned with elements skipped.
template <class T>
std::vector<T> requiredList(const QJsonObject& object, const char* name, T (*decode)(const QJsonValue&))
{
    std::vector<T> result;
    for (const QJsonValue& element : requiredArray(object, key(name))) {
        result.push_back(decode(element));
    }
    return result;
}

// Accepts whole numbers only. toInteger gives 0 for a value it cannot represent, so 12.5 becomes
// 0, differs from 12.5 and throws, while 12 compares equal and is returned. The isDouble test is
// needed for a text or a null, where both conversions would give 0 and agree.
qint64 declaredNumber(const QJsonValue& value)
{
    const qint64 whole = value.toInteger();
    if (!value.isDouble() || static_cast<double>(whole) != value.toDouble()) {
        throw JsonShapeError("declared number is not an integer");
    }
    return whole;
}

// The braces fill the record by position, so the readers must stay in the order in which
// ExportDraw declares its fields.
ExportDraw decodeDraw(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredInteger(o, key("value")),
            requiredDate(o, "timestamp"),
            requiredBool(o, "cancelled"),
            optionalDate(o, "cancelledAt")};
}

// Several neighbouring fields are texts, so swapping two of these lines would still compile and
// would silently exchange, for example, name and table. Keep the order of ExportClaim.
ExportClaim decodeClaim(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredText(o, key("status")),
            requiredText(o, key("name")),
            requiredText(o, key("table")),
            requiredText(o, key("cardNumber")),
            requiredList(o, "declaredNumbers", declaredNumber),
            requiredText(o, key("rejectionReason")),
            requiredDate(o, "timestamp"),
            optionalDate(o, "decidedAt"),
            optionalInteger(o, key("triggerDrawValue")),
            requiredBool(o, "validatedAnyway")};
}

// Both picture fields are optional, so an archive made without pictures decodes as well as one
// with them.
ExportPrize decodePrize(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredText(o, key("title")),
            requiredText(o, key("details")),
            requiredText(o, key("donor")),
            requiredInteger(o, key("order")),
            optionalText(o, key("imageName")),
            optionalText(o, key("imageBase64"))};
}

// The order of the fields here is that of ExportTarget, which differs from the order in
// encodeTarget: closedAt comes before the two lists.
ExportTarget decodeTarget(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredText(o, key("type")),
            requiredInteger(o, key("order")),
            requiredText(o, key("status")),
            optionalDate(o, "closedAt"),
            requiredList(o, "prizes", decodePrize),
            requiredList(o, "claims", decodeClaim)};
}

// Nested lists are decoded in place, so a fault deep in a claim unwinds through here and rejects
// the night.
ExportGame decodeGame(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredInteger(o, key("number")),
            requiredText(o, key("format")),
            requiredText(o, key("status")),
            requiredDate(o, "createdAt"),
            optionalDate(o, "startedAt"),
            optionalDate(o, "finishedAt"),
            requiredList(o, "draws", decodeDraw),
            requiredList(o, "targets", decodeTarget)};
}

// The timestamp comes first because ExportLogEntry declares it first.
ExportLogEntry decodeLogEntry(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    return {requiredDate(o, "timestamp"),
            requiredText(o, key("type")),
            requiredText(o, key("label")),
            optionalInteger(o, key("gameNumber"))};
}

// Reads the root object, from which the other decoders are reached.
ExportGameNight decodeGameNight(const QJsonValue& value)
{
    const QJsonObject o = jsonObject(value);
    // The version is checked before the other keys, so that a document of another version is
    // refused before its fields are read as version 1.
    if (requiredInteger(o, key("formatVersion")) != 1) {
        throw JsonShapeError("not format version 1");
    }
    return {1,
            requiredDate(o, "exportedAt"),
            requiredText(o, key("title")),
            requiredText(o, key("venue")),
            requiredDate(o, "date"),
            requiredDate(o, "createdAt"),
            requiredText(o, key("status")),
            requiredBool(o, "singleWinnerLegacy"),
            requiredInteger(o, key("numbersPerLine")),
            requiredInteger(o, key("linesPerCard")),
            requiredText(o, key("publicTheme")),
            requiredList(o, "games", decodeGame),
            requiredList(o, "log", decodeLogEntry)};
}
} // namespace

// The result is UTF-8. Since dates lose their milliseconds, decoding gives back an equal record
// only if its dates were whole seconds: 20:15:30.750 returns as 20:15:30.
QByteArray encodeLotoJson(const ExportGameNight& night)
{
    // QJsonObject keeps its keys in ascending order, which is the order of the format.
    QJsonObject root{{QStringLiteral("formatVersion"), night.formatVersion},
                     {QStringLiteral("title"), night.title},
                     {QStringLiteral("venue"), night.venue},
                     {QStringLiteral("status"), night.status},
                     {QStringLiteral("singleWinnerLegacy"), night.singleWinnerLegacy},
                     {QStringLiteral("numbersPerLine"), night.numbersPerLine},
                     {QStringLiteral("linesPerCard"), night.linesPerCard},
                     {QStringLiteral("publicTheme"), night.publicTheme},
                     {QStringLiteral("games"), arrayOf(night.games, encodeGame)},
                     {QStringLiteral("log"), arrayOf(night.log, encodeLogEntry)}};
    // These dates are required, so an invalid one throws before any text is produced.
    putDate(root, "exportedAt", night.exportedAt);
    putDate(root, "date", night.date);
    putDate(root, "createdAt", night.createdAt);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Turns the exceptions of the readers into an absent value. Only JsonShapeError is caught; another
// exception would pass on to the caller.
std::optional<ExportGameNight> decodeLotoJson(const QByteArray& bytes)
{
    try {
        return decodeGameNight(parseJson(bytes));
    } catch (const JsonShapeError&) {
        return std::nullopt;
    }
}
