/*
 * Words and parses what the product list shows and accepts: origins, totals, prices, quantities,
 * deletion questions and the text for an empty list. The functions keep no state. The parsers
 * return nothing for text they cannot read, leaving the caller to decide what happens to the
 * field, and they set no range, so a negative number comes through.
 */
#include "app/ProductTexts.h"

#include "documents/DocumentFormats.h"
#include "model/InventoryProduct.h"
#include "model/Quoted.h"
#include "model/Text.h"

#include <cmath>

namespace
{
// Only for nouns whose plural adds an "s"; 0 and 1 stay singular.
QString counted(qint64 count, const QString& noun)
{
    return QString::number(count) + u' ' + noun + (count >= 2 ? QStringLiteral("s") : QString());
}

// Includes the two no-break spaces, U+00A0 and U+202F, found in formatted amounts, so that a
// displayed price can be parsed again.
bool isGroupingOrSpace(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == u'\t';
}
} // namespace

// A name in several lists takes the first match: donors, then suppliers, then sponsors. A name in
// none of them counts as a donation.
OriginKind originKind(const QString& originName, const ProductOrigins& origins)
{
    if (origins.donors.contains(originName)) {
        return OriginKind::donation;
    }
    if (origins.suppliers.contains(originName)) {
        return OriginKind::purchase;
    }
    if (origins.sponsors.contains(originName)) {
        return OriginKind::sponsor;
    }
    return OriginKind::donation;
}

QString originKindWord(OriginKind kind)
{
    switch (kind) {
    case OriginKind::donation:
        return QStringLiteral("don");
    case OriginKind::purchase:
        return QStringLiteral("achat");
    case OriginKind::sponsor:
        return QStringLiteral("sponsor");
    }
    return {};
}

QString originAccessibleText(const QString& originName, const ProductOrigins& origins)
{
    const QString prefix = QStringLiteral("Provenance : ");
    if (originName.isEmpty()) {
        return prefix + QStringLiteral("aucune");
    }
    switch (originKind(originName, origins)) {
    case OriginKind::purchase:
        return prefix + QStringLiteral("acheté chez ") + originName;
    case OriginKind::donation:
        return prefix + QStringLiteral("don de ") + originName;
    case OriginKind::sponsor:
        return prefix + QStringLiteral("sponsor ") + originName;
    }
    return prefix;
}

QString productCountsLine(const std::vector<InventoryProduct*>& products)
{
    qint64 units = 0;
    double value = 0;
    for (const InventoryProduct* product : products) {
        // A product with quantity 0 still counts as a product but adds no units or value: 3 at 2 €
        // and 0 at 5 € give 2 products, 3 units and 6 €.
        if (product->quantity() >= 1) {
            units += product->quantity();
            value += static_cast<double>(product->quantity()) * product->unitPrice();
        }
    }
    const QString separator = QStringLiteral(" · ");
    return counted(static_cast<qint64>(products.size()), QStringLiteral("produit")) + separator +
           counted(units, QStringLiteral("unité")) + separator + euroText(value);
}

std::optional<double> parsePrice(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (!isGroupingOrSpace(c) && c != QChar(0x20AC)) {
            // "1 234,50 €" becomes "1234.50", whereas "1,234.50" becomes "1.234.50", which has two
            // points and is refused.
            digits += c == u',' ? u'.' : c;
        }
    }
    // The minus of the amount helper is U+2212; a typed one is a hyphen.
    digits.replace(QChar(0x2212), u'-');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // The conversion also accepts words such as "inf" and "nan", hence the finite test; an empty
    // text fails it through ok.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString priceFieldText(double price)
{
    return euroTextWithCents(price);
}

std::optional<qint64> parseQuantity(const QString& text, const QLocale& locale)
{
    bool ok = false;
    // The locale goes first because a grouped number is readable only by its rules; the second
    // attempt uses plain C notation.
    const qint64 value = locale.toLongLong(trimWhitespace(text), &ok);
    if (ok) {
        return value;
    }
    // The field may also hold the form it showed, without the locale's grouping.
    const qint64 plain = trimWhitespace(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(plain) : std::nullopt;
}

QString deletionTitle(const QString& label)
{
    return QStringLiteral("Supprimer ") + quoted(label) + QStringLiteral(" ?");
}

QString deletionMessage(qint64 placedUnits)
{
    // The noun, verb, participle and pronoun all follow this one flag and must agree.
    const bool one = placedUnits < 2;
    return QString::number(placedUnits) + QStringLiteral(" unité") + (one ? QString() : QStringLiteral("s")) +
           QStringLiteral(" de ce produit ") + (one ? QStringLiteral("est placée") : QStringLiteral("sont placées")) +
           QStringLiteral(" dans des lots : ") +
           (one ? QStringLiteral("elle en sera retirée") : QStringLiteral("elles en seront retirées")) + u'.';
}

std::optional<QString> productsEmptyText(qint64 productCount, qint64 shownCount, const QString& search, bool editable)
{
    // An empty inventory is tested before the search, otherwise it would be reported as a search
    // without matches.
    if (productCount == 0) {
        return editable ? QStringLiteral("Ajoutez les produits reçus, avec leur quantité et leur prix estimé.")
                        : QStringLiteral("Aucun produit.");
    }
    if (shownCount == 0) {
        return QStringLiteral("Aucun produit ne correspond à ") + quoted(trimSpacesAndTabs(search)) +
               QStringLiteral(".");
    }
    return std::nullopt;
}
