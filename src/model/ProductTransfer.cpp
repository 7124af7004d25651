#include "model/ProductTransfer.h"

#include "model/InventoryProduct.h"
#include "model/ProductListError.h"
#include "model/StrictJson.h"
#include "model/Text.h"

#include <QJsonDocument>

#include <cmath>

namespace
{
// Any JSON number; an integer reads as one too.
double requiredNumber(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) {
        throw JsonShapeError(QStringLiteral("\"%1\" is not a number").arg(key).toStdString());
    }
    return value.toDouble();
}

ProductTransfer::Item readItem(const QJsonObject& object)
{
    // Texts from a file go to the journal and the documents: bounded, so that a broken file cannot flood them.
    return {
        .label = boundedText(requiredText(object, QLatin1String("label"))),
        .quantity = requiredInteger(object, QLatin1String("quantity")),
        .unitPrice = requiredNumber(object, QLatin1String("unitPrice")),
        .donor = boundedText(requiredText(object, QLatin1String("donor"))),
    };
}

// Every item of the file, before the filter; the whole file is read before its format tag is looked at.
std::vector<ProductTransfer::Item> readFile(const QByteArray& bytes)
{
    const QJsonObject file = jsonObject(parseJson(bytes));
    const QString format = requiredText(file, QLatin1String("format"));
    requiredInteger(file, QLatin1String("version"));
    std::vector<ProductTransfer::Item> items;
    for (const QJsonValue& value : requiredArray(file, QLatin1String("products"))) {
        items.push_back(readItem(jsonObject(value)));
    }
    if (format != ProductTransfer::format) {
        throw ProductListError(ProductListError::notAProductList);
    }
    return items;
}

bool isWorthAdding(const ProductTransfer::Item& item)
{
    return item.quantity > 0 && !trimBlanks(item.label).isEmpty();
}
} // namespace

QByteArray ProductTransfer::exportFile(const std::vector<InventoryProduct*>& products)
{
    QJsonArray items;
    for (const InventoryProduct* product : products) {
        // JSON would write null, and the file could not be read back.
        if (!std::isfinite(product->unitPrice())) {
            throw ProductListError(ProductListError::notFinite);
        }
        items.append(QJsonObject{
            {QStringLiteral("label"), product->label()},
            {QStringLiteral("quantity"), product->quantity()},
            {QStringLiteral("unitPrice"), product->unitPrice()},
            {QStringLiteral("donor"), product->donor()},
        });
    }
    // QJsonObject keeps its keys sorted, so the file comes out with sorted keys.
    const QJsonObject file{
        {QStringLiteral("format"), format},
        {QStringLiteral("version"), version},
        {QStringLiteral("products"), items},
    };
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::vector<ProductTransfer::Item> ProductTransfer::decode(const QByteArray& bytes)
{
    std::vector<Item> items;
    try {
        items = readFile(bytes);
    } catch (const JsonShapeError&) {
        throw ProductListError(ProductListError::unreadable);
    }
    std::erase_if(items, [](const Item& item) { return !isWorthAdding(item); });
    return items;
}
