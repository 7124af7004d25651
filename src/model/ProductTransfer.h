#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <vector>

class InventoryProduct;

// The product list file, format "loto-produits" version 1: the products received for a loto, to put them
// aside and load them again, or to carry them into another loto. Written pretty-printed with sorted keys.
class ProductTransfer
{
public:
    // One received product.
    struct Item
    {
        QString label{};
        qint64 quantity = 0;
        double unitPrice = 0;
        // The partner the product came from; may be empty.
        QString donor{};

        bool operator==(const Item&) const = default;
    };

    static constexpr QLatin1String format{"loto-produits"};
    static constexpr qint64 version = 1;

    // One item per product, in the order given, values as stored ("export" is a C++ keyword). Throws
    // ProductListError::notFinite for a unit price that is not a finite number.
    static QByteArray exportFile(const std::vector<InventoryProduct*>& products);
    // The items worth adding, in file order and unchanged: those whose label is not blank and whose quantity
    // is above 0. Throws ProductListError for anything but such a file: text that is not JSON, a key missing,
    // a value of the wrong type (a quantity with a fraction, or beyond a 64-bit integer), another format tag.
    // Any integer version is read. Nothing of a refused file is used.
    static std::vector<Item> decode(const QByteArray& bytes);
};
