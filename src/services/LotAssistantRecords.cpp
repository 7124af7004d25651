/*
 * Maps the lot assistant's records to JSON and back, with each toJson() matched by a fromJson()
 * that uses the same keys. Nested records go through shared templates: arrayOf() and recordsOf()
 * for lists, insertIfPresent() and optionalRecord() for optional members. An exception from any
 * depth ends the whole reading, so no partly filled record reaches the caller. Apart from the
 * trace, records are built by aggregate initialisation, which ties the order of the values to the
 * order of the members in the header.
 */
#include "services/LotAssistantRecords.h"

#include "model/Text.h"
#include "services/ClientIdentification.h"
#include "services/ServiceJson.h"

#include <QJsonArray>

namespace
{
QLatin1String key(const char* name)
{
    // Views the characters without copying them, so the name must outlive the result; the callers
    // pass literals.
    return QLatin1String(name);
}

template <class Record> QJsonArray arrayOf(const std::vector<Record>& records)
{
    QJsonArray array;
    for (const Record& record : records) {
        array.append(record.toJson());
    }
    return array;
}

template <class Record> std::vector<Record> recordsOf(const QJsonArray& array)
{
    std::vector<Record> records;
    records.reserve(array.size());
    for (const QJsonValue& value : array) {
        // One bad element fails the whole list: the exception discards the records read so far,
        // and no element is skipped.
        records.push_back(Record::fromJson(jsonObject(value)));
    }
    return records;
}

template <class Record> std::optional<Record> optionalRecord(const QJsonObject& object, QLatin1String name)
{
    // Only an absent object gives nullopt. One that is present but malformed still throws from
    // Record::fromJson(), so damage is not read as absence.
    const std::optional<QJsonObject> inner = optionalObject(object, name);
    return inner ? std::optional(Record::fromJson(*inner)) : std::nullopt;
}

template <class Record>
void insertIfPresent(QJsonObject& object, QLatin1String name, const std::optional<Record>& value)
{
    // Without a value the key is left out altogether, not written as null.
    if (value) {
        object.insert(name, value->toJson());
    }
}

// Text has no toJson(), so it needs its own overload; being no template, it is preferred over the
// one above when the value is a QString.
void insertIfPresent(QJsonObject& object, QLatin1String name, const std::optional<QString>& value)
{
    if (value) {
        object.insert(name, *value);
    }
}

QString dateText(const QDateTime& date)
{
    // Converted to UTC first, so that the text ends in Z whatever zone the date carries:
    // 14:30:00.250 at +02:00 is written as 12:30:00.250Z.
    return date.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime requiredDate(const QJsonObject& object, QLatin1String name)
{
    const QDateTime date = QDateTime::fromString(requiredText(object, name), Qt::ISODateWithMs);
    // fromString() reports a bad text through an invalid date, not an exception, so it is turned
    // here into the error the other readers throw. A text without Z or an offset is read as local
    // time.
    if (!date.isValid()) {
        throw JsonShapeError("not a date");
    }
    return date;
}

const char* outcomeName(LotAssistantTrace::Outcome outcome)
{
    switch (outcome) {
    case LotAssistantTrace::Outcome::applied:
        return "applied";
    case LotAssistantTrace::Outcome::rejected:
        return "rejected";
    case LotAssistantTrace::Outcome::failed:
        return "failed";
    }
    Q_UNREACHABLE();
}

LotAssistantTrace::Outcome outcomeOf(const QString& text)
{
    // Compares against outcomeName(), so that each name is spelt in one place only. A new Outcome
    // must join this list as well as that switch, or its own written text would be refused on
    // reading. The comparison is case-sensitive.
    for (const auto outcome : {LotAssistantTrace::Outcome::applied,
                               LotAssistantTrace::Outcome::rejected,
                               LotAssistantTrace::Outcome::failed}) {
        if (text == QLatin1String(outcomeName(outcome))) {
            return outcome;
        }
    }
    throw JsonShapeError("unknown outcome");
}
} // namespace

QJsonObject LotAssistantRequest::Product::toJson() const
{
    // The order of the pairs does not matter here, because QJsonObject sorts its keys. The price
    // goes through finiteNumber() because Qt would otherwise write infinity or NaN as null.
    return {{key("ref"), ref},
            {key("label"), label},
            {key("quantity"), quantity},
            {key("unitPrice"), finiteNumber(unitPrice)},
            {key("donor"), donor}};
}

LotAssistantRequest::Product LotAssistantRequest::Product::fromJson(const QJsonObject& object)
{
    // The reference, label and donor are all text, so two of them swapped here would still compile
    // and quietly exchange their contents.
    return {requiredText(object, key("ref")),
            requiredText(object, key("label")),
            requiredInteger(object, key("quantity")),
            requiredNumber(object, key("unitPrice")),
            requiredText(object, key("donor"))};
}

QJsonObject LotAssistantRequest::Item::toJson() const
{
    return {{key("product"), product}, {key("quantity"), quantity}};
}

LotAssistantRequest::Item LotAssistantRequest::Item::fromJson(const QJsonObject& object)
{
    return {requiredText(object, key("product")), requiredInteger(object, key("quantity"))};
}

QJsonObject LotAssistantRequest::Lot::toJson() const
{
    return {{key("ref"), ref},
            {key("number"), number},
            {key("position"), position},
            {key("tirage"), tirage},
            {key("fullCardOnly"), fullCardOnly},
            {key("lastJeu"), lastJeu},
            {key("items"), arrayOf(items)}};
}

LotAssistantRequest::Lot LotAssistantRequest::Lot::fromJson(const QJsonObject& object)
{
    // The same care with order applies to position and tirage, and to the two booleans. The items
    // are read last and may be an empty array, which gives a lot without items.
    return {requiredText(object, key("ref")),
            requiredInteger(object, key("number")),
            requiredText(object, key("position")),
            requiredText(object, key("tirage")),
            requiredBool(object, key("fullCardOnly")),
            requiredBool(object, key("lastJeu")),
            recordsOf<Item>(requiredArray(object, key("items")))};
}

QJsonObject LotAssistantRequest::toJson() const
{
    return {{key("title"), title},
            {key("instructions"), instructions},
            {key("minProductsPerLot"), minProductsPerLot},
            {key("products"), arrayOf(products)},
            {key("lots"), arrayOf(lots)}};
}

LotAssistantRequest LotAssistantRequest::fromJson(const QJsonObject& object)
{
    // Products and lots are read independently: nothing here checks that a product named in a
    // lot's items is also in the list of products.
    return {requiredText(object, key("title")),
            requiredText(object, key("instructions")),
            requiredInteger(object, key("minProductsPerLot")),
            recordsOf<Product>(requiredArray(object, key("products"))),
            recordsOf<Lot>(requiredArray(object, key("lots")))};
}

QJsonObject LotAssistantProposal::Lot::toJson() const
{
    return {{key("lot"), lot}, {key("items"), arrayOf(items)}};
}

LotAssistantProposal::Lot LotAssistantProposal::Lot::fromJson(const QJsonObject& object)
{
    // Uses the request's Item type, so a proposal's contents have the same keys and checks as
    // those of a request.
    return {requiredText(object, key("lot")),
            recordsOf<LotAssistantRequest::Item>(requiredArray(object, key("items")))};
}

QJsonObject LotAssistantProposal::toJson() const
{
    // The comment is added in a second step because an initialiser list could not leave its key
    // out.
    QJsonObject object{{key("lots"), arrayOf(lots)}};
    insertIfPresent(object, key("comment"), comment);
    return object;
}

LotAssistantProposal LotAssistantProposal::fromJson(const QJsonObject& object)
{
    return {recordsOf<Lot>(requiredArray(object, key("lots"))), optionalText(object, key("comment"))};
}

QJsonObject LotAssistantUsage::toJson() const
{
    return {{key("input"), input}, {key("output"), output}};
}

LotAssistantUsage LotAssistantUsage::fromJson(const QJsonObject& object)
{
    return {requiredInteger(object, key("input")), requiredInteger(object, key("output"))};
}

QJsonObject LotAssistantPrompt::toJson() const
{
    return {{key("name"), name}, {key("version"), version}};
}

LotAssistantPrompt LotAssistantPrompt::fromJson(const QJsonObject& object)
{
    return {requiredText(object, key("name")), requiredInteger(object, key("version"))};
}

LotAssistantTrace LotAssistantTrace::begin(const LotAssistantRequest& input, const QDateTime& startedAt)
{
    LotAssistantTrace trace;
    trace.id = QUuid::createUuid();
    trace.name = QStringLiteral("finaliser-les-lots");
    trace.startedAt = startedAt;
    // Until the caller sets the end and the outcome, the trace reads as a failed run of no
    // duration, since Outcome::failed is the default.
    trace.endedAt = startedAt;
    trace.input = input;
    trace.appVersion = clientVersion();
    trace.system = systemVersion();
    return trace;
}

QJsonObject LotAssistantTrace::toJson() const
{
    // These members are written in every trace, the issues even when the list is empty, because
    // fromJson() requires them. The five optional ones follow and appear only when set.
    QJsonObject object{{key("id"), uuidText(id)},
                       {key("name"), name},
                       {key("startedAt"), dateText(startedAt)},
                       {key("endedAt"), dateText(endedAt)},
                       {key("input"), input.toJson()},
                       {key("outcome"), QLatin1String(outcomeName(outcome))},
                       {key("issues"), QJsonArray::fromStringList(issues)},
                       {key("appVersion"), appVersion},
                       {key("system"), system}};
    insertIfPresent(object, key("prompt"), prompt);
    insertIfPresent(object, key("output"), output);
    insertIfPresent(object, key("rawOutput"), rawOutput);
    insertIfPresent(object, key("model"), model);
    insertIfPresent(object, key("usage"), usage);
    return object;
}

LotAssistantTrace LotAssistantTrace::fromJson(const QJsonObject& object)
{
    // Filled member by member, not by an initialiser list, because the id has to be checked before
    // it can be assigned.
    LotAssistantTrace trace;
    const std::optional<QUuid> id = parseUuid(requiredText(object, key("id")));
    // parseUuid() answers a bad text with an empty optional, which becomes a JsonShapeError here
    // like the other faults of shape.
    if (!id) {
        throw JsonShapeError("not a UUID");
    }
    trace.id = *id;
    trace.name = requiredText(object, key("name"));
    trace.startedAt = requiredDate(object, key("startedAt"));
    trace.endedAt = requiredDate(object, key("endedAt"));
    trace.prompt = optionalRecord<LotAssistantPrompt>(object, key("prompt"));
    // value() gives an undefined value for a missing key, so a missing input is left to
    // jsonObject() to deal with.
    trace.input = LotAssistantRequest::fromJson(jsonObject(object.value(key("input"))));
    trace.output = optionalRecord<LotAssistantProposal>(object, key("output"));
    trace.rawOutput = optionalText(object, key("rawOutput"));
    trace.model = optionalText(object, key("model"));
    trace.usage = optionalRecord<LotAssistantUsage>(object, key("usage"));
    // Required, so the default outcome never stands in for one that the text lacks.
    trace.outcome = outcomeOf(requiredText(object, key("outcome")));
    trace.issues = requiredTexts(object, key("issues"));
    trace.appVersion = requiredText(object, key("appVersion"));
    trace.system = requiredText(object, key("system"));
    return trace;
}
