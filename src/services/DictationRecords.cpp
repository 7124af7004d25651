/*
 * Converts dictation requests and proposals to and from JSON, and puts what the service proposes
 * into a form the loto can hold. The fromJson functions check only shape and fill in defaults;
 * limits on length, price and quantity are applied by the separate cleaned() step. That step
 * returns a new proposal and leaves the decoded one unchanged, so a caller must use its result.
 */
#include "services/DictationRecords.h"

#include "model/Text.h"
#include "services/ServiceJson.h"
#include "services/UserText.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <limits>

namespace
{
constexpr double maxUnitPrice = 10000;
constexpr qint64 minQuantity = 1;
constexpr qint64 maxQuantity = 999;
constexpr qsizetype maxSupplierNameLength = 80;

// A view on the characters, not a copy: pass only string literals, which outlive it.
QLatin1String key(const char* name)
{
    return QLatin1String(name);
}

// A label or a name of the service as the proposal screens show it and the loto stores it: one line, trimmed.
QString cleanedLine(const QString& text, qsizetype limit)
{
    // Trimmed first so that leading blanks do not use up the limit, and again because the cut may
    // leave a blank at the end.
    return trimWhitespace(serverLine(trimWhitespace(text), limit));
}

// A price in euros with at most two decimals, at most 10000; anything else, 0.
double cleanedPrice(double price)
{
    // Infinity is caught here and gives 0, not the maximum.
    if (!std::isfinite(price) || price <= 0) {
        return 0;
    }
    // 3.456 becomes 345.6, then 346, then 3.46; 12000 is held at 10000. A price under half a cent
    // rounds to 0.
    return std::round(std::min(price, maxUnitPrice) * 100) / 100;
}

QHash<QString, QString> partnersByLowerName(const QStringList& partners)
{
    QHash<QString, QString> lookup;
    for (const QString& name : partners) {
        const QString lower = name.toLower();
        // insert would replace the earlier entry, so the test is what keeps the first spelling.
        if (!lookup.contains(lower)) {
            lookup.insert(lower, name);
        }
    }
    return lookup;
}
} // namespace

QJsonObject ProductDictationRequest::toJson() const
{
    return {{key("text"), text},
            {key("partners"), QJsonArray::fromStringList(partners)},
            {key("existingProducts"), QJsonArray::fromStringList(existingProducts)}};
}

ProductDictationRequest ProductDictationRequest::fromJson(const QJsonObject& object)
{
    // Values fill the fields by position. The two lists have the same type, so swapping them would
    // compile and mix partners with products.
    return {requiredText(object, key("text")),
            requiredTexts(object, key("partners")),
            requiredTexts(object, key("existingProducts"))};
}

QJsonObject SupplierDictationRequest::toJson() const
{
    return {{key("kind"), kind}, {key("text"), text}, {key("existing"), QJsonArray::fromStringList(existing)}};
}

SupplierDictationRequest SupplierDictationRequest::fromJson(const QJsonObject& object)
{
    // Here too the order must follow the declaration: kind and text are both strings.
    return {
        requiredText(object, key("kind")), requiredText(object, key("text")), requiredTexts(object, key("existing"))};
}

QJsonObject ProductDictationProposal::Product::toJson() const
{
    // The id is left out. The price goes through finiteNumber because JSON has no NaN or infinity.
    return {{key("label"), label},
            {key("quantity"), quantity},
            {key("unitPrice"), finiteNumber(unitPrice)},
            {key("origin"), origin}};
}

ProductDictationProposal::Product ProductDictationProposal::Product::fromJson(const QJsonObject& object)
{
    // Only the label is required; a missing quantity counts as 1 and a missing price as 0. As the
    // id is new each time and operator== compares it, decoding the same object twice gives unequal
    // products.
    return {QUuid::createUuid(),
            requiredText(object, key("label")),
            optionalInteger(object, key("quantity")).value_or(1),
            optionalNumber(object, key("unitPrice")).value_or(0),
            optionalText(object, key("origin")).value_or(QString())};
}

QJsonObject ProductDictationProposal::toJson() const
{
    QJsonArray array;
    for (const Product& product : products) {
        array.append(product.toJson());
    }
    return {{key("products"), array}, {key("comment"), comment}};
}

ProductDictationProposal ProductDictationProposal::fromJson(const QJsonObject& object)
{
    ProductDictationProposal proposal;
    for (const QJsonValue& value : requiredArray(object, key("products"))) {
        proposal.products.push_back(Product::fromJson(jsonObject(value)));
    }
    proposal.comment = optionalText(object, key("comment")).value_or(QString());
    return proposal;
}

ProductDictationProposal ProductDictationProposal::cleaned(const QStringList& partners) const
{
    const QHash<QString, QString> lookup = partnersByLowerName(partners);
    ProductDictationProposal result;
    for (const Product& product : products) {
        // Kept to the length of a label of an imported list.
        const QString label = cleanedLine(product.label, outsideTextLimit);
        if (label.isEmpty()) {
            continue;
        }
        // Order and repeated labels are kept. A quantity of 0 becomes 1 and 5000 becomes 999. An
        // origin that matches no partner gives the lookup's default, an empty string; a match
        // gives the partner's own spelling.
        result.products.push_back({QUuid::createUuid(),
                                   withCapitalFirst(label),
                                   std::clamp(product.quantity, minQuantity, maxQuantity),
                                   cleanedPrice(product.unitPrice),
                                   lookup.value(trimSpacesAndTabs(product.origin).toLower())});
    }
    result.comment = serverParagraph(comment);
    return result;
}

QJsonObject SupplierDictationProposal::toJson() const
{
    return {{key("names"), QJsonArray::fromStringList(names)}, {key("comment"), comment}};
}

SupplierDictationProposal SupplierDictationProposal::fromJson(const QJsonObject& object)
{
    return {requiredTexts(object, key("names")), optionalText(object, key("comment")).value_or(QString())};
}

SupplierDictationProposal SupplierDictationProposal::cleaned(const QStringList& existing) const
{
    // Holds lower-case names only: first the existing partners, then each name accepted below.
    QSet<QString> known;
    for (const QString& name : existing) {
        known.insert(trimSpacesAndTabs(name).toLower());
    }
    SupplierDictationProposal result;
    for (const QString& proposed : names) {
        const QString name = cleanedLine(proposed, maxSupplierNameLength);
        if (name.isEmpty()) {
            continue;
        }
        // Compared after cleaning, so two long names that become equal once cut count as one.
        const QString lower = name.toLower();
        if (known.contains(lower)) {
            continue;
        }
        // Without this, a name said twice in one dictation would be proposed twice.
        known.insert(lower);
        result.names.append(withCapitalFirst(name));
    }
    result.comment = serverParagraph(comment);
    return result;
}

ProductDictationUsage ProductDictationUsage::fromJson(const QJsonObject& object)
{
    // Both counts are required, unlike the optional fields of a product.
    return {requiredInteger(object, key("input")), requiredInteger(object, key("output"))};
}

qint64 ProductDictationUsage::total() const
{
    qint64 sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of input tells
    // which end of the range was passed.
    if (__builtin_add_overflow(input, output, &sum)) {
        return input > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return sum;
}
