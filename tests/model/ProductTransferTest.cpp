/*
 * Checks the product list file in both directions: products are exported to JSON bytes, and bytes
 * are decoded to plain items or refused with an error that carries its reason. Expected output,
 * accepted files and refused files are read from the test data folder. Round trips feed the export
 * straight into decode, so those tests cover the two sides together and do not say which of them
 * drops or shortens a value.
 */
#include "model/ProductTransfer.h"

#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/ProductListError.h"
#include "support/FixedClock.h"

#include <QFile>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Item = ProductTransfer::Item;

namespace
{
// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A file that won't
// open therefore marks the test as failed and yields empty bytes.
QByteArray dataFile(const QString& name)
{
    QFile file(QStringLiteral(LUDORA_TEST_DATA_DIR "/product-list/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Gives the reason of a refusal, or nothing when the bytes are accepted, so an accepted file fails
// the comparison with an expected reason. Exceptions of another type pass through to the test.
std::optional<ProductListError::Case> refusalOf(const QByteArray& bytes)
{
    try {
        ProductTransfer::decode(bytes);
    } catch (const ProductListError& error) {
        return error.kase();
    }
    return std::nullopt;
}
} // namespace

class ProductListFile : public ::testing::Test
{
protected:
    // The product is made but not inserted: the export works from the pointers it is handed, not
    // from what the store holds. The context still has to outlive the call.
    InventoryProduct* product(const QString& label, qint64 quantity, double unitPrice, const QString& donor)
    {
        return context.make<InventoryProduct>(label, quantity, unitPrice, donor);
    }

    FixedClock clock;
    ObjectContext context{clock};
};

TEST_F(ProductListFile, ExportIsPrettyPrintedWithSortedKeysInTheOrderGiven)
{
    const QByteArray bytes = ProductTransfer::exportFile({
        product(QStringLiteral("Cidre brut"), 3, 2.5, QStringLiteral("Cave Morel")),
        product(QStringLiteral("Panier « garni »"), 1, 24.0, QString()),
    });
    // Compared with a stored file as a whole, so a change of indentation, key order or number
    // format shows up here.
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(dataFile(QStringLiteral("exported/two-products.json"))));
}

TEST_F(ProductListFile, ReadingBackGivesTheSameItemsButThoseNotWorthAdding)
{
    // Two of the four come back. The blank label and the quantity of 0 are dropped, while a
    // negative price is kept and the spaces around "Cidre" and "Cave" are not trimmed.
    const QByteArray bytes = ProductTransfer::exportFile({
        product(QStringLiteral(" Cidre\u00a0"), 1'000'000'000, 0.1, QStringLiteral(" Cave ")),
        product(QStringLiteral(" \t\u00a0"), 4, 1.0, QString()),
        product(QStringLiteral("Vide"), 0, 1.0, QString()),
        product(QStringLiteral("Savon"), 2, -1.5, QString()),
    });
    const std::vector<Item> expected{
        {.label = QStringLiteral(" Cidre\u00a0"),
         .quantity = 1'000'000'000,
         .unitPrice = 0.1,
         .donor = QStringLiteral(" Cave ")},
        {.label = QStringLiteral("Savon"), .quantity = 2, .unitPrice = -1.5},
    };
    EXPECT_EQ(ProductTransfer::decode(bytes), expected);
}

TEST_F(ProductListFile, ALaterVersionIsReadAndUnknownKeysAreIgnored)
{
    // A label holding just a line break is kept here, unlike the one made of spaces, a tab and a
    // no-break space in the round trip above.
    const std::vector<Item> expected{
        {.label = QStringLiteral("  Cidre  "), .quantity = 2, .unitPrice = 3.0, .donor = QStringLiteral("Cave Morel")},
        {.label = QStringLiteral("\n"), .quantity = 1, .unitPrice = -2.0, .donor = QStringLiteral("Mairie")},
        {.label = QStringLiteral("Panier garni"), .quantity = 4, .unitPrice = 12.75},
    };
    EXPECT_EQ(ProductTransfer::decode(dataFile(QStringLiteral("accepted/version-2-with-extra-keys.json"))), expected);
}

TEST_F(ProductListFile, RefusedFilesSayWhy)
{
    const struct
    {
        const char* file;
        ProductListError::Case refusal;
    } cases[] = {
        {"not-json", ProductListError::unreadable},
        {"not-an-object", ProductListError::unreadable},
        {"missing-format", ProductListError::unreadable},
        {"missing-version", ProductListError::unreadable},
        {"missing-products", ProductListError::unreadable},
        {"missing-label", ProductListError::unreadable},
        {"missing-quantity", ProductListError::unreadable},
        {"missing-unit-price", ProductListError::unreadable},
        {"missing-donor", ProductListError::unreadable},
        {"null-donor", ProductListError::unreadable},
        {"fractional-quantity", ProductListError::unreadable},
        {"quantity-beyond-64-bits", ProductListError::unreadable},
        {"quantity-as-text", ProductListError::unreadable},
        {"unit-price-as-text", ProductListError::unreadable},
        {"label-as-number", ProductListError::unreadable},
        {"fractional-version", ProductListError::unreadable},
        {"products-not-an-array", ProductListError::unreadable},
        {"item-not-an-object", ProductListError::unreadable},
        {"one-bad-item-among-good-ones", ProductListError::unreadable},
        // The whole file is read before its tag: a partner list lacks "products" and is unreadable as such.
        {"partner-list", ProductListError::unreadable},
        {"another-format", ProductListError::notAProductList},
    };
    for (const auto& c : cases) {
        // The short name in the table becomes a path: "not-json" is read from
        // refused/not-json.json.
        const QString name = QStringLiteral("refused/%1.json").arg(QLatin1String(c.file));
        EXPECT_EQ(refusalOf(dataFile(name)), c.refusal) << c.file;
    }
}

TEST_F(ProductListFile, ARefusalShowsOneMessage)
{
    // The two import reasons differ for the code but read the same to the user; notFinite has a
    // message of its own, checked below.
    for (ProductListError::Case kase : {ProductListError::unreadable, ProductListError::notAProductList}) {
        EXPECT_EQ(ProductListError(kase).message(),
                  QStringLiteral("Import impossible : ce fichier n’est pas une liste de produits valide."));
    }
}

// JSON has no form for them: the export refuses rather than write null and a file its reader refuses.
TEST_F(ProductListFile, ExportRefusesAPriceThatIsNotAFiniteNumber)
{
    for (double price :
         {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        try {
            // The first product is valid: a single bad price is enough to refuse the whole list.
            ProductTransfer::exportFile({product(QStringLiteral("Cidre"), 1, 2.0, QString()),
                                         product(QStringLiteral("Savon"), 1, price, QString())});
            // Reached only if nothing was thrown. The failure is recorded without leaving the
            // test, so the remaining prices are still tried.
            ADD_FAILURE() << price << ": exported";
        } catch (const ProductListError& error) {
            EXPECT_EQ(error.kase(), ProductListError::notFinite);
            EXPECT_EQ(error.message(),
                      QStringLiteral("Export impossible : le prix unitaire d’un produit n’est pas un nombre."));
        }
    }
}

// Outside text is bounded before it reaches the journal or a document.
TEST_F(ProductListFile, LongTextsOfAFileAreCutToWhatALineHolds)
{
    // Lengths count UTF-16 units, and this emoji takes two: 150 + 100 × 2 = 350. The cut at 200
    // keeps the 150 letters and 25 whole emoji, so no pair is split in the middle.
    const QString longLabel = QString(150, u'a') + QString::fromUtf8("\xF0\x9F\x8E\xB2").repeated(100);
    const std::vector<Item> items =
        ProductTransfer::decode(ProductTransfer::exportFile({product(longLabel, 1, 2.0, QString(5000, u'd'))}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, longLabel.left(200));
    EXPECT_EQ(items[0].donor, QString(200, u'd'));
}
