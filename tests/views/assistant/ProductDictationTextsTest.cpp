/*
 * Checks the plain rules behind the dictation sheet first, then one live product line. The early
 * tests pass small tables of input and expected output to functions that decide which rows are
 * taken, count them in French titles and notices, bound a product before it is added, and give the
 * instructions. The last test builds a real line widget and types into it, because reading and
 * rewriting a price depends on key events and on the default locale. That locale is shared by the
 * whole process, so a guard restores it after each pass.
 */
#include "views/assistant/ProductDictationTexts.h"

#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "views/assistant/DictatedProductLine.h"
#include "views/look/AdminThemed.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using Kind = ProductDictationSheet::Kind;
using Row = ProductDictationSheet::Row;
using NameRow = ProductDictationSheet::NameRow;

// Builds a row with a fresh id, so two rows with the same label still differ by their id.
Row productRow(const QString& label, bool kept)
{
    // Quantity, price and origin keep the defaults of the product type; the tests using these rows
    // look at the label and the tick.
    return {ProductDictationProposal::Product{.id = QUuid::createUuid(), .label = label}, kept};
}

// Puts the default locale back whatever the test did.
struct DefaultLocale
{
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(previous); }
    // A default-constructed QLocale takes the default locale of that moment. Member initialisers
    // run before the constructor's body, so this holds the old locale before setDefault replaces
    // it. Assigning it in the body after that call would save the new one.
    QLocale previous{};
};
} // namespace

TEST(ProductDictationTextsTest, ChosenRowsAreTickedWithALabelBeyondHorizontalBlanks)
{
    // A space, a no-break space or a tab counts as no label, but a line feed counts as one. A
    // plain trim of all white space would fail the "\n" case.
    const struct
    {
        QString label;
        bool chosenWhenTicked;
    } cases[] = {
        {QString(), false},
        {QStringLiteral(" "), false},
        {QStringLiteral("\u00A0"), false},
        {QStringLiteral("\t"), false},
        {QStringLiteral("\n"), true},
        {QStringLiteral("Vin"), true},
    };
    for (const auto& [label, chosenWhenTicked] : cases) {
        for (const bool kept : {true, false}) {
            // The tick and the label must both agree: "Vin" unticked gives 0 rows, and so does a
            // ticked " ".
            const bool expected = kept && chosenWhenTicked;
            EXPECT_EQ(ProductDictationSheet::chosenRows({productRow(label, kept)}).size(), expected ? 1U : 0U)
                << label.toStdString() << " kept " << kept;
            // Supplier names go through their own function, held here to the same rule as
            // products.
            EXPECT_EQ(ProductDictationSheet::chosenNames({NameRow{QUuid::createUuid(), label, kept}}).size(),
                      expected ? 1U : 0U)
                << label.toStdString() << " kept " << kept;
        }
    }
    // Index 1 drops out for its blank label and index 2 for its missing tick, which leaves 0 and
    // 3.
    const std::vector<Row> mixed = {productRow(QStringLiteral("Vin"), true),
                                    productRow(QStringLiteral(" "), true),
                                    productRow(QStringLiteral("Pâté"), false),
                                    productRow(QStringLiteral("Miel"), true)};
    const std::vector<Row> chosen = ProductDictationSheet::chosenRows(mixed);
    // Stops the test here on a wrong count, since the next lines index into the result.
    ASSERT_EQ(chosen.size(), 2U);
    EXPECT_EQ(chosen[0], mixed[0]) << "in list order";
    EXPECT_EQ(chosen[1], mixed[3]);
}

TEST(ProductDictationTextsTest, AddTitlesAndNoticesCountByTheirOwnPluralRule)
{
    // Zero is a case of its own. The title drops the number altogether, the products notice uses
    // the singular "0 produit ajouté", and the suppliers notice says instead that they are already
    // in the loto. The plural starts at 2.
    const struct
    {
        Kind kind;
        qsizetype count;
        QString title;
        QString notice;
    } cases[] = {
        {Kind::products, 0, QStringLiteral("Ajouter"), QStringLiteral("0 produit ajouté par la saisie vocale.")},
        {Kind::products,
         1,
         QStringLiteral("Ajouter 1 produit"),
         QStringLiteral("1 produit ajouté par la saisie vocale.")},
        {Kind::products,
         2,
         QStringLiteral("Ajouter 2 produits"),
         QStringLiteral("2 produits ajoutés par la saisie vocale.")},
        {Kind::suppliers, 0, QStringLiteral("Ajouter"), QStringLiteral("Ces fournisseurs sont déjà dans le loto.")},
        {Kind::suppliers,
         1,
         QStringLiteral("Ajouter 1 fournisseur"),
         QStringLiteral("1 fournisseur ajouté par la saisie vocale.")},
        {Kind::suppliers,
         2,
         QStringLiteral("Ajouter 2 fournisseurs"),
         QStringLiteral("2 fournisseurs ajoutés par la saisie vocale.")},
    };
    for (const auto& [kind, count, title, notice] : cases) {
        EXPECT_EQ(dictatedAddTitle(kind, count), title);
        EXPECT_EQ(dictatedAddedNotice(kind, count), notice);
    }
}

TEST(ProductDictationTextsTest, QuantitiesAndPricesAreHeldWithinBoundsForAdding)
{
    // Quantity is held between 1 and 999: 0 and -3 become 1, 1200 becomes 999, and 7 stays. Price
    // has a floor of 0, so -5 becomes 0, while 0.01 passes without rounding.
    const struct
    {
        qint64 quantity;
        double price;
        qint64 addedQuantity;
        double addedPrice;
    } cases[] = {
        {0, -5, 1, 0},
        {-3, 12.5, 1, 12.5},
        {1200, 0, 999, 0},
        {7, 0.01, 7, 0.01},
    };
    for (const auto& [quantity, price, addedQuantity, addedPrice] : cases) {
        // The label carries a blank at both ends on purpose: adding must not trim it.
        const ProductDictationProposal::Product product{.label = QStringLiteral(" Vin "),
                                                        .quantity = quantity,
                                                        .unitPrice = price,
                                                        .origin = QStringLiteral("Mairie")};
        const ProductDictationProposal::Product added = ProductDictationSheet::forAdding(product);
        EXPECT_EQ(added.quantity, addedQuantity) << quantity;
        EXPECT_DOUBLE_EQ(added.unitPrice, addedPrice) << price;
        EXPECT_EQ(added.label, product.label) << "the label passes unchanged";
        EXPECT_EQ(added.origin, product.origin);
    }
}

TEST(ProductDictationTextsTest, TheInstructionsNameTheComputerAndFollowTheKind)
{
    // The quotation marks are paired with no-break spaces and the apostrophes are curly. The
    // comparison is exact, so a plain space or a straight apostrophe in the text would fail.
    EXPECT_EQ(dictationInstruction(Kind::suppliers),
              QStringLiteral(
                  "Dites seulement les noms des fournisseurs, l’un après l’autre. Parlez distinctement, en "
                  "français. Parlez près de l’ordinateur. Dites «\u00A0stop\u00A0» pour arrêter l’écoute. Par "
                  "exemple : «\u00A0boucherie Martin, boulangerie Dupont, Carrefour Market\u00A0». Relisez le texte, "
                  "puis «\u00A0Analyser\u00A0» : l’IA propose les noms, vous choisissez ceux qui sont ajoutés."));
    EXPECT_EQ(dictationInstruction(Kind::products),
              QStringLiteral(
                  "Dites les produits reçus, avec leur quantité. Parlez distinctement, en français. Parlez "
                  "près de l’ordinateur. Dites «\u00A0stop\u00A0» pour arrêter l’écoute. Par exemple : «\u00A0trois "
                  "bouteilles de vin rouge, un jambon offert par la boucherie Martin, deux paniers garnis "
                  "à 30 euros\u00A0». Relisez le texte, puis «\u00A0Analyser\u00A0» : l’IA propose la liste, vous "
                  "choisissez ce qui est ajouté."));
    EXPECT_EQ(dictationPlaceholder(Kind::products),
              QStringLiteral("Le texte dicté s’affiche ici, un produit par ligne. Parlez distinctement, en français. "
                             "Parlez près de l’ordinateur. Vous pouvez aussi corriger ou taper le texte."));
    EXPECT_EQ(dictationPlaceholder(Kind::suppliers),
              QStringLiteral("Le texte dicté s’affiche ici, un nom par ligne. Parlez distinctement, en français. "
                             "Parlez près de l’ordinateur. Vous pouvez aussi corriger ou taper le texte."));
    // An empty origin is shown as a dash, and a given one as it stands.
    EXPECT_EQ(dictatedOriginText(QString()), QStringLiteral("—"));
    EXPECT_EQ(dictatedOriginText(QStringLiteral("Ferme Martin")), QStringLiteral("Ferme Martin"));
}

// The price field writes French euros and reads "," and "." whatever the default locale.
TEST(ProductDictationTextsTest, PricesAreFrenchEurosUnderAnyDefaultLocale)
{
    // Settings, defaults and look are built in this order because each is handed to the next; they
    // are destroyed in reverse.
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    AdminThemed look(defaults);
    // Neither locale is French, so a price field that followed the default would show a different
    // text.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // Declared before the line, so the line is destroyed before the old locale comes back at
        // the end of the pass.
        const DefaultLocale chosen(locale);
        DictatedProductLine line(
            look,
            {ProductDictationProposal::Product{.label = QStringLiteral("Vin"), .quantity = 1200, .unitPrice = 1234.5}});
        line.show();
        // 1234.5 gets two decimals, a comma, a narrow no-break space between thousands and a
        // no-break space before the euro sign.
        EXPECT_EQ(line.priceField()->text(), QStringLiteral("1\u202F234,50\u00A0€")) << locale.name().toStdString();
        for (const QString& typed : {QStringLiteral("2.5"), QStringLiteral("2,5")}) {
            line.priceField()->setFocus();
            // With the old text selected, the typed characters replace it instead of being added
            // to it.
            line.priceField()->selectAll();
            QTest::keyClicks(line.priceField(), typed);
            // The row is read before Return is pressed, so the price must follow the typing
            // itself.
            EXPECT_DOUBLE_EQ(line.row().product.unitPrice, 2.5) << typed.toStdString();
        }
        QTest::keyClick(line.priceField(), Qt::Key_Return);
        EXPECT_EQ(line.priceField()->text(), QStringLiteral("2,50\u00A0€")) << "shown again once entered";
        QTest::keyClicks(line.priceField(), QStringLiteral("abc"));
        EXPECT_DOUBLE_EQ(line.row().product.unitPrice, 2.5) << "no number, no change";
        // Unlike the price, the quantity follows the default locale. 1200 is also shown as it is:
        // the limit of 999 belongs to forAdding, not to this field.
        EXPECT_EQ(line.quantityField()->text(), locale.toString(1200));
        EXPECT_EQ(line.originLabel()->text(), QStringLiteral("—"));
    }
}
