#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class InventoryProduct;

// The words and numbers of the received products' list, apart from its widgets.

// The partners' names an origin is chosen among, trimmed of spaces and tabs, in the partner list's order:
// donors and suppliers without empty names, sponsors with them.
struct ProductOrigins
{
    QStringList donors;
    QStringList suppliers;
    QStringList sponsors;

    bool operator==(const ProductOrigins& other) const = default;
};

enum class OriginKind
{
    donation, // "don"
    purchase, // "achat"
    sponsor   // "sponsor"
};

// A name found among the donors, else the suppliers, else the sponsors; a name nobody bears is a donation.
OriginKind originKind(const QString& originName, const ProductOrigins& origins);
QString originKindWord(OriginKind kind);
// "Provenance : aucune", "… : don de Dupont", "… : acheté chez Dupont", "… : sponsor Dupont".
QString originAccessibleText(const QString& originName, const ProductOrigins& origins);

// "3 produits · 3 unités · 5 €": every product counts, a quantity below 1 adds no unit and no value.
QString productCountsLine(const std::vector<InventoryProduct*>& products);

// An amount typed in the price field, as French euros: "12,50 €", "2,5" and "2.5" alike, a minus sign kept.
// None for text that is no number, or for a number that is not finite ("inf", "nan").
std::optional<double> parsePrice(const QString& text);
// The price as its field shows it, with cents.
QString priceFieldText(double price);
// A quantity typed in the locale's integer form; none for text that is no integer.
std::optional<qint64> parseQuantity(const QString& text, const QLocale& locale = QLocale());

// The deletion's question when units of the product sit in prizes.
QString deletionTitle(const QString& label);
QString deletionMessage(qint64 placedUnits);

// The text over an empty list, none while products are listed.
std::optional<QString> productsEmptyText(qint64 productCount, qint64 shownCount, const QString& search, bool editable);
