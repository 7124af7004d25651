/*
 * Checks the French texts around products and the parsing of what a user types for prices and
 * quantities. The functions under test take plain values or products, so each test feeds them a
 * table of cases or a few direct calls and compares whole strings. Exact spacing, number agreement
 * and decimal commas are therefore part of what is fixed here.
 */
#include "app/ProductTexts.h"

#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
// A no-break space looks like an ordinary one in the source, so expected texts spell it out by
// name.
const QString nbsp(QChar(0x00A0));
} // namespace

TEST(ProductTexts, TheCountsLineCountsEveryProductButOnlyQuantitiesOfOneOrMore)
{
    struct Case
    {
        std::vector<std::pair<qint64, double>> products; // quantity, unit price
        QString line;
    };
    // In the second row 2 × 1.50 + 1 × 2 = 5, shown without decimals; in the third 2 × 1.25 + 2 =
    // 4.50, shown with two. A product with a quantity of zero or less still counts as a product
    // but adds no units and no value, so -4 gives 0 and not -12.
    const std::vector<Case> cases{
        {{}, QStringLiteral("0 produit · 0 unité · 0") + nbsp + u'€'},
        {{{2, 1.5}, {0, 10}, {1, 2}}, QStringLiteral("3 produits · 3 unités · 5") + nbsp + u'€'},
        {{{2, 1.25}, {0, 10}, {1, 2}}, QStringLiteral("3 produits · 3 unités · 4,50") + nbsp + u'€'},
        {{{1, 3}}, QStringLiteral("1 produit · 1 unité · 3") + nbsp + u'€'},
        {{{-4, 3}}, QStringLiteral("1 produit · 0 unité · 0") + nbsp + u'€'},
    };
    EngineHarness h;
    for (const Case& c : cases) {
        std::vector<InventoryProduct*> products;
        for (const auto& [quantity, price] : c.products) {
            products.push_back(h.context().make<InventoryProduct>(QStringLiteral("x"), quantity, price, QString()));
        }
        EXPECT_EQ(productCountsLine(products), c.line) << c.products.size();
    }
}

TEST(ProductTexts, PricesReadBothSeparatorsAndRefuseWhatIsNoFiniteNumber)
{
    struct Case
    {
        QString typed;
        std::optional<double> price;
    };
    // Both the hyphen and the typographic minus (U+2212) make a price negative. The words inf and
    // nan need their own refusal, since Qt's number parsing accepts them as doubles.
    const std::vector<Case> cases{
        {QStringLiteral("2,5"), 2.5},
        {QStringLiteral("2.5"), 2.5},
        {QStringLiteral("12,50 €"), 12.5},
        {QStringLiteral("12,50") + nbsp + u'€', 12.5},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("\u22123,00") + nbsp + u'€', -3},
        {QStringLiteral("0"), 0},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsePrice(c.typed), c.price) << c.typed.toStdString();
    }
    // What the field shows reads back as the same amount.
    for (const double price : {0.0, 1.5, 12.5, -3.0, 1234.56}) {
        EXPECT_EQ(parsePrice(priceFieldText(price)), price) << price;
    }
    EXPECT_EQ(priceFieldText(12.5), QStringLiteral("12,50") + nbsp + u'€');
}

TEST(ProductTexts, QuantitiesReadTheLocalesIntegersAndKeepNoBound)
{
    // A fixed locale keeps the results independent of the machine's settings.
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(parseQuantity(QStringLiteral("3"), french), 3);
    EXPECT_EQ(parseQuantity(QStringLiteral("0"), french), 0);
    EXPECT_EQ(parseQuantity(QStringLiteral("-2"), french), -2);
    // The locale writes its own group separator into the text, so the test need not know which
    // character that is.
    EXPECT_EQ(parseQuantity(french.toString(12000), french), 12000);
    EXPECT_EQ(parseQuantity(QStringLiteral("2,5"), french), std::nullopt);
    EXPECT_EQ(parseQuantity(QStringLiteral("x"), french), std::nullopt);
}

TEST(ProductTexts, TheDeletionQuestionAgreesWithThePlacedUnits)
{
    EXPECT_EQ(deletionTitle(QStringLiteral("Pâtes")), QStringLiteral("Supprimer «\u00A0Pâtes\u00A0» ?"));
    // An empty name leaves the two no-break spaces side by side between the quotation marks.
    EXPECT_EQ(deletionTitle(QString()), QStringLiteral("Supprimer «\u00A0\u00A0» ?"));
    // One unit and several units differ in the verb, the participle and the pronoun, so each form
    // is checked as a whole sentence.
    EXPECT_EQ(deletionMessage(1),
              QStringLiteral("1 unité de ce produit est placée dans des lots : elle en sera retirée."));
    EXPECT_EQ(deletionMessage(3),
              QStringLiteral("3 unités de ce produit sont placées dans des lots : elles en seront retirées."));
}

TEST(ProductTexts, AnOriginIsADonationUnlessASupplierOrASponsorBearsItsName)
{
    // The lists hold donors, suppliers and sponsors, in that order. The sponsors include an empty
    // name on purpose: a product without an origin must still read as having none.
    const ProductOrigins origins{
        {QStringLiteral("Dupont")}, {QStringLiteral("Boulangerie")}, {QStringLiteral("Banque"), QString()}};
    struct Case
    {
        QString name;
        OriginKind kind;
        QString spoken;
    };
    // “Inconnu” is in none of the lists and falls back to a donation. The kind given for the empty
    // name is never compared, because the loop checks only its spoken text.
    const std::vector<Case> cases{
        {QStringLiteral("Dupont"), OriginKind::donation, QStringLiteral("Provenance : don de Dupont")},
        {QStringLiteral("Boulangerie"), OriginKind::purchase, QStringLiteral("Provenance : acheté chez Boulangerie")},
        {QStringLiteral("Banque"), OriginKind::sponsor, QStringLiteral("Provenance : sponsor Banque")},
        {QStringLiteral("Inconnu"), OriginKind::donation, QStringLiteral("Provenance : don de Inconnu")},
        {QString(), OriginKind::sponsor, QStringLiteral("Provenance : aucune")},
    };
    for (const Case& c : cases) {
        if (!c.name.isEmpty()) {
            EXPECT_EQ(originKind(c.name, origins), c.kind) << c.name.toStdString();
        }
        EXPECT_EQ(originAccessibleText(c.name, origins), c.spoken) << c.name.toStdString();
    }
    EXPECT_EQ(originKindWord(OriginKind::purchase), QStringLiteral("achat"));
}

TEST(ProductTexts, TheEmptyTextNamesTheTrimmedSearch)
{
    EXPECT_EQ(productsEmptyText(0, 0, QString(), true),
              QStringLiteral("Ajoutez les produits reçus, avec leur quantité et leur prix estimé."));
    EXPECT_EQ(productsEmptyText(0, 0, QString(), false), QStringLiteral("Aucun produit."));
    // The first two numbers are the products there are and those that match. With 4 and 0 the
    // search is to blame, and its text is quoted without the surrounding spaces and tab.
    EXPECT_EQ(productsEmptyText(4, 0, QStringLiteral("  pâtes\t"), true),
              QStringLiteral("Aucun produit ne correspond à «\u00A0pâtes\u00A0»."));
    // As soon as something matches there is no empty text at all, rather than an empty string.
    EXPECT_EQ(productsEmptyText(4, 2, QStringLiteral("pâtes"), true), std::nullopt);
}
