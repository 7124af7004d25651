/*
 * Writes a loto's partners to a file that carries their logos and product labels with it, and
 * reads such a file back. On the way out, makeItem() gathers the logo's bytes from the partner
 * folder and the labels from the night's products, and objectOf() turns the result into JSON. On
 * the way in, readFile() checks the outer object and its format tag before readItem() takes each
 * entry. A shape error at any point ends the import, so it yields all the items or none.
 */
#include "model/SponsorTransfer.h"

#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/SponsorError.h"
#include "model/StrictJson.h"
#include "model/Text.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace
{
// Products name their donor by text, so the match is an exact comparison, case included: "Mairie"
// does not match "mairie". The donor is trimmed here, but `name` must arrive trimmed.
QStringList productsGivenBy(const QString& name, const GameNight& night)
{
    QStringList labels;
    // An empty name would otherwise match every product that has no donor.
    if (name.isEmpty()) {
        return labels;
    }
    for (const InventoryProduct* product : night.sortedProducts()) {
        if (trimSpacesAndTabs(product->donor()) == name) {
            labels.append(product->label());
        }
    }
    return labels;
}

// A logo that is absent or cannot be opened gives no bytes instead of an error, so one lost file
// does not stop the export.
std::optional<QByteArray> fileBytes(const std::optional<QString>& path)
{
    if (!path) {
        return std::nullopt;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

QJsonObject objectOf(const SponsorTransfer::Item& item)
{
    QJsonObject object{
        {QStringLiteral("name"), item.name},
        {QStringLiteral("products"), QJsonArray::fromStringList(item.products)},
    };
    // toBase64() writes the standard alphabet with its padding, which is the form isStrictBase64()
    // requires on reading.
    if (item.logoPNG) {
        object.insert(QStringLiteral("logoPNG"), QString::fromLatin1(item.logoPNG->toBase64()));
    }
    if (item.role) {
        object.insert(QStringLiteral("role"), *item.role);
    }
    if (item.showsLogo) {
        object.insert(QStringLiteral("showsLogo"), *item.showsLogo);
    }
    if (item.alsoSponsor) {
        object.insert(QStringLiteral("alsoSponsor"), *item.alsoSponsor);
    }
    return object;
}

bool isBase64Digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' || u == u'/';
}

// Standard Base64 as written: whole groups of four, "=" padding only at the very end. Qt's own decoder lets
// a missing padding and some stray characters through, even when asked to abort on errors.
bool isStrictBase64(const QString& text)
{
    if (text.size() % 4 != 0) {
        return false;
    }
    qsizetype digits = text.size();
    // Takes off at most two "=": "QQ==" leaves two digits. In "Q===" the third one stays and fails
    // the digit check below.
    while (digits > 0 && text.size() - digits < 2 && text.at(digits - 1) == u'=') {
        --digits;
    }
    for (qsizetype i = 0; i < digits; ++i) {
        if (!isBase64Digit(text.at(i))) {
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> readLogo(const QJsonObject& object)
{
    const std::optional<QString> text = optionalText(object, QLatin1String("logoPNG"));
    if (!text) {
        return std::nullopt;
    }
    // Checked before decoding, which also ensures that toLatin1() loses nothing: only ASCII
    // characters get past this point.
    if (!isStrictBase64(*text)) {
        throw JsonShapeError("\"logoPNG\" is not Base64");
    }
    const auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok) {
        throw JsonShapeError("\"logoPNG\" is not Base64");
    }
    return decoded.decoded;
}

SponsorTransfer::Item readItem(const QJsonObject& object)
{
    SponsorTransfer::Item item;
    // Texts from a file go to the journal and the documents: bounded, so that a broken file cannot flood them.
    item.name = boundedText(requiredText(object, QLatin1String("name")));
    item.logoPNG = readLogo(object);
    for (const QString& label : requiredTexts(object, QLatin1String("products"))) {
        item.products.append(boundedText(label));
    }
    // The role stays raw text and is not compared with the known roles here. These four keys may
    // be absent, and the item then keeps them absent instead of taking a default.
    item.role = optionalText(object, QLatin1String("role"));
    item.showsLogo = optionalBool(object, QLatin1String("showsLogo"));
    item.alsoSponsor = optionalBool(object, QLatin1String("alsoSponsor"));
    item.alsoSupplier = optionalBool(object, QLatin1String("alsoSupplier"));
    return item;
}

std::vector<SponsorTransfer::Item> readFile(const QByteArray& bytes)
{
    const QJsonObject file = jsonObject(parseJson(bytes));
    const QString format = requiredText(file, QLatin1String("format"));
    // Any integer version is read: a later version with the right tag is still a partner list.
    requiredInteger(file, QLatin1String("version"));
    const QJsonArray sponsors = requiredArray(file, QLatin1String("sponsors"));
    // Thrown as a shape error, so another kind of file ends in the same SponsorError as a broken
    // one.
    if (format != SponsorTransfer::format) {
        throw JsonShapeError("not a partner list");
    }
    std::vector<SponsorTransfer::Item> items;
    for (const QJsonValue& value : sponsors) {
        items.push_back(readItem(jsonObject(value)));
    }
    return items;
}
} // namespace

QByteArray
SponsorTransfer::exportFile(const std::vector<Sponsor>& sponsors, const GameNight& night, const DataLocation& location)
{
    QJsonArray items;
    for (const Sponsor& sponsor : sponsors) {
        items.append(objectOf(makeItem(sponsor, night, location)));
    }
    // QJsonObject keeps its keys sorted, so the file comes out with sorted keys.
    const QJsonObject file{
        {QStringLiteral("format"), format},
        {QStringLiteral("version"), version},
        {QStringLiteral("sponsors"), items},
    };
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

SponsorTransfer::Item
SponsorTransfer::makeItem(const Sponsor& sponsor, const GameNight& night, const DataLocation& location)
{
    Item item;
    // Trimmed first, because productsGivenBy() below compares this name with trimmed donors.
    item.name = trimSpacesAndTabs(sponsor.name);
    item.logoPNG = fileBytes(sponsor.logoURL(location, night.id()));
    item.products = productsGivenBy(item.name, night);
    // The stored role goes out, not kind(): a sponsor chosen in the interface is written as
    // "supplier" with alsoSponsor true.
    item.role = rawText(sponsor.role);
    item.showsLogo = sponsor.showsLogo;
    item.alsoSponsor = sponsor.alsoSponsor;
    return item;
}

// Only JsonShapeError is translated; any other exception reaches the caller as it is.
std::vector<SponsorTransfer::Item> SponsorTransfer::importFile(const QByteArray& bytes)
{
    try {
        return readFile(bytes);
    } catch (const JsonShapeError&) {
        throw SponsorError(SponsorError::notASponsorFile);
    }
}
