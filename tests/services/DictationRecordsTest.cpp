/*
 * Checks how dictation requests and proposals are read from JSON, written back and cleaned.
 * Reading is strict and throws on a wrong shape, while cleaning takes a proposal already read and
 * returns a copy with its values trimmed, bounded, matched or dropped. Cleaning also needs the
 * partners or suppliers already known, because origins and names are compared with them. Token
 * counts, which travel beside the proposals, are tested last.
 */
#include "services/DictationRecords.h"

#include "model/StrictJson.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
QJsonObject objectOf(const char* json)
{
    return jsonObject(parseJson(QByteArray(json)));
}

// Each call makes a new id, so two products built from the same values still differ by it.
ProductDictationProposal::Product
product(const QString& label, qint64 quantity = 1, double unitPrice = 0, const QString& origin = QString())
{
    return {QUuid::createUuid(), label, quantity, unitPrice, origin};
}

// Cleans a proposal holding this product alone and returns what is left. If the product was
// dropped, the check fails and an empty product is returned, because front() on an empty list is
// undefined.
ProductDictationProposal::Product cleanedOne(const ProductDictationProposal::Product& p,
                                             const QStringList& partners = {})
{
    const ProductDictationProposal cleaned = ProductDictationProposal{{p}, QString()}.cleaned(partners);
    EXPECT_EQ(cleaned.products.size(), 1U);
    return cleaned.products.empty() ? ProductDictationProposal::Product{} : cleaned.products.front();
}
} // namespace

// A null origin reads like a missing one, and the quantity defaults to 1 and the price to 0.
// Reading keeps the label as received; the capital comes only with cleaning.
TEST(DictationRecordsTest, AProductWithALabelOnlyTakesTheDefaults)
{
    const ProductDictationProposal proposal =
        ProductDictationProposal::fromJson(objectOf(R"({"products":[{"label":"jambon","origin":null}]})"));
    ASSERT_EQ(proposal.products.size(), 1U);
    const ProductDictationProposal::Product& read = proposal.products.front();
    EXPECT_EQ(read.label, QStringLiteral("jambon"));
    EXPECT_EQ(read.quantity, 1);
    EXPECT_EQ(read.unitPrice, 0);
    EXPECT_TRUE(read.origin.isEmpty());
    EXPECT_FALSE(read.id.isNull());
    EXPECT_TRUE(proposal.comment.isEmpty());
    EXPECT_EQ(proposal.cleaned({}).products.front().label, QStringLiteral("Jambon"));
}

TEST(DictationRecordsTest, ReadingIsStrict)
{
    // A number sent as text is refused, and so is a quantity of 2.5, which is not rounded. In the
    // last row the first product is good, yet the bad origin of the second rejects the whole
    // proposal.
    const char* unreadable[] = {
        R"({"comment":"rien"})",
        R"({"products":[{"label":"Cidre","quantity":"2"}]})",
        R"({"products":[{"label":"Cidre","quantity":2.5}]})",
        R"({"products":[{"label":"Cidre","unitPrice":"3"}]})",
        R"({"products":[{"label":4}]})",
        R"({"products":[{"quantity":2}]})",
        R"({"products":[{"label":"Cidre"},{"label":"Pain","origin":7}]})",
    };
    for (const char* json : unreadable) {
        EXPECT_THROW(ProductDictationProposal::fromJson(objectOf(json)), JsonShapeError) << json;
    }
    // A price written as the whole number 3 is accepted, and the unknown member "extra" is
    // ignored.
    const ProductDictationProposal read = ProductDictationProposal::fromJson(
        objectOf(R"({"products":[{"label":"Cidre","quantity":3,"unitPrice":3,"extra":true}],"comment":"ok"})"));
    EXPECT_EQ(read.products.front().unitPrice, 3.0);
    EXPECT_EQ(read.products.front().quantity, 3);

    EXPECT_THROW(SupplierDictationProposal::fromJson(objectOf(R"({"comment":"x"})")), JsonShapeError);
    EXPECT_THROW(SupplierDictationProposal::fromJson(objectOf(R"({"names":["a",2]})")), JsonShapeError);
    EXPECT_THROW(ProductDictationUsage::fromJson(objectOf(R"({"input":1})")), JsonShapeError);
    // An empty list of names is a valid answer, unlike the missing list above.
    EXPECT_EQ(SupplierDictationProposal::fromJson(objectOf(R"({"names":[]})")).names, QStringList());
}

TEST(DictationRecordsTest, RequestsAndProposalsRoundTrip)
{
    const ProductDictationRequest products{QStringLiteral("deux jambons"),
                                           {QStringLiteral("Martin"), QStringLiteral("Dupont")},
                                           {QStringLiteral("Cidre")}};
    EXPECT_EQ(ProductDictationRequest::fromJson(products.toJson()), products);
    SupplierDictationRequest suppliers;
    suppliers.text = QStringLiteral("la poste");
    suppliers.existing = {QStringLiteral("Martin")};
    // Both dictations post to the same path, and this member marks the request as one for
    // suppliers.
    EXPECT_EQ(suppliers.toJson().value(QLatin1String("kind")).toString(), QStringLiteral("suppliers"));
    EXPECT_EQ(SupplierDictationRequest::fromJson(suppliers.toJson()), suppliers);
    // The id is made on this side when a product is read, so it is not written out.
    EXPECT_FALSE(product(QStringLiteral("Cidre")).toJson().contains(QLatin1String("id")));
}

TEST(DictationRecordsTest, CleaningAProductBoundsItsValues)
{
    struct Case
    {
        qint64 quantity;
        double price;
        qint64 cleanedQuantity;
        double cleanedPrice;
    };
    // Quantities are held between 1 and 999, and prices between 0 and 10000 with two decimals:
    // 0.125 becomes 0.13 and 19.999 becomes 20. A price that is not finite becomes 0, so infinity
    // does not end up at the upper bound.
    const Case cases[] = {
        {0, 0.125, 1, 0.13},
        {-4, 12000, 1, 10000},
        {1500, -3, 999, 0},
        {999, 2.5, 999, 2.5},
        {1, std::numeric_limits<double>::quiet_NaN(), 1, 0},
        {1, std::numeric_limits<double>::infinity(), 1, 0},
        {std::numeric_limits<qint64>::max(), 19.999, 999, 20},
    };
    for (const Case& c : cases) {
        const ProductDictationProposal::Product cleaned =
            cleanedOne(product(QStringLiteral("Cidre"), c.quantity, c.price));
        EXPECT_EQ(cleaned.quantity, c.cleanedQuantity) << c.quantity;
        // Compared with a small tolerance because values such as 0.13 have no exact binary form.
        EXPECT_DOUBLE_EQ(cleaned.unitPrice, c.cleanedPrice) << c.price;
    }
}

TEST(DictationRecordsTest, CleaningMatchesOriginsToThePartnersSent)
{
    // An origin matches a partner regardless of case and surrounding blanks, and takes the
    // partner's own spelling. One that matches nobody becomes empty, but its product stays.
    const QStringList partners{QStringLiteral("Boulangerie Dupont"), QStringLiteral("Boucherie Martin")};
    EXPECT_EQ(
        cleanedOne(product(QStringLiteral("Pain"), 1, 0, QStringLiteral(" boulangerie dupont\t")), partners).origin,
        QStringLiteral("Boulangerie Dupont"));
    EXPECT_EQ(cleanedOne(product(QStringLiteral("Pain"), 1, 0, QStringLiteral("Carrefour Market")), partners).origin,
              QString());
    // When two partners differ only in case, the first in the list wins.
    const QStringList sameName{QStringLiteral("Martin"), QStringLiteral("MARTIN")};
    EXPECT_EQ(cleanedOne(product(QStringLiteral("Pain"), 1, 0, QStringLiteral("martin")), sameName).origin,
              QStringLiteral("Martin"));
}

TEST(DictationRecordsTest, CleaningDropsBlankLabelsAndCapitalisesTheFirstCharacter)
{
    // An "e" followed by a combining accent, two code units for one visible letter. Capitalising
    // has to change the "e" and leave the accent in place.
    const QString decomposed = QStringLiteral("e\u0301clair");
    const ProductDictationProposal proposal{{product(QStringLiteral("  cidre\n")),
                                             product(QStringLiteral(" \n\t ")),
                                             product(decomposed),
                                             product(QStringLiteral("œuf"))},
                                            QStringLiteral("\n Merci ")};
    const ProductDictationProposal cleaned = proposal.cleaned({});
    // The blank label is gone, so the indices shift: the cleaned product 1 was product 2 in the
    // proposal. Fatal, since the lines below index into the list.
    ASSERT_EQ(cleaned.products.size(), 3U);
    EXPECT_EQ(cleaned.products[0].label, QStringLiteral("Cidre"));
    EXPECT_EQ(cleaned.products[1].label, QStringLiteral("E\u0301clair"));
    EXPECT_EQ(cleaned.products[2].label, QStringLiteral("Œuf"));
    // Cleaning gives the product a new id, so an id taken before it cannot be used to find the
    // product afterwards.
    EXPECT_NE(cleaned.products[0].id, proposal.products[0].id);
    EXPECT_EQ(cleaned.comment, QStringLiteral("Merci"));
    EXPECT_TRUE(ProductDictationProposal{}.cleaned({}).products.empty());
}

// What the service writes is kept to the length of an imported list's label, and its remark to a few lines.
TEST(DictationRecordsTest, CleaningCutsLabelsAndCommentsOfAnyLength)
{
    const ProductDictationProposal products{{product(QString(5000, u'j'))}, QString(1024 * 1024, u'c')};
    const ProductDictationProposal cleaned = products.cleaned({});
    ASSERT_EQ(cleaned.products.size(), 1U);
    // The label is cut to 200 characters, the capital J and 199 others, and the comment to 600.
    EXPECT_EQ(cleaned.products.front().label, QStringLiteral("J") + QString(199, u'j'));
    EXPECT_EQ(cleaned.comment.size(), 600);
    EXPECT_EQ(SupplierDictationProposal({{}, QString(1024 * 1024, u'c')}).cleaned({}).comment.size(), 600);
}

TEST(DictationRecordsTest, CleaningSupplierNamesDropsKnownAndRepeatedOnes)
{
    // The first name is already known and is dropped despite its different case. The two spellings
    // of Dupont collapse into the first, which gets its capital. Control characters and line
    // breaks inside a name leave a single space between its words, and a name made only of them
    // counts as blank.
    const SupplierDictationProposal proposal{{QStringLiteral("carrefour market"),
                                              QStringLiteral("dupont"),
                                              QStringLiteral("Dupont"),
                                              QStringLiteral("  la poste "),
                                              QStringLiteral(" "),
                                              QStringLiteral("\x01\nboucherie\r\nlemoine\u2028"),
                                              QStringLiteral("\n\t\x01")},
                                             QStringLiteral(" ok ")};
    const SupplierDictationProposal cleaned = proposal.cleaned({QStringLiteral(" Carrefour Market\t")});
    EXPECT_EQ(cleaned.names,
              (QStringList{QStringLiteral("Dupont"), QStringLiteral("La poste"), QStringLiteral("Boucherie lemoine")}))
        << "each on one line, the blank ones dropped";
    EXPECT_EQ(cleaned.comment, QStringLiteral("ok"));

    // 100 characters, each an "é" written as "e" and a combining accent: the cut keeps 80 whole ones.
    QString longName;
    for (int i = 0; i < 100; ++i) {
        longName += QStringLiteral("e\u0301");
    }
    const SupplierDictationProposal cut = SupplierDictationProposal{{longName}, QString()}.cleaned({});
    ASSERT_EQ(cut.names.size(), 1);
    // size() counts UTF-16 units, two for each of these letters, so 80 letters make 160. A cut at
    // 80 units would have kept only 40 of them.
    EXPECT_EQ(cut.names.front().size(), 160);
    EXPECT_EQ(cut.names.front().left(2), QStringLiteral("E\u0301"));
}

// Signed overflow is undefined in C++, so a total that would pass either end of the range stops
// there: max plus 1 stays max, and min plus -1 stays min.
TEST(DictationRecordsTest, TokenTotalsSaturateInsteadOfOverflowing)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    EXPECT_EQ((ProductDictationUsage{1200, 300}.total()), 1500);
    EXPECT_EQ((ProductDictationUsage{max, 1}.total()), max);
    EXPECT_EQ((ProductDictationUsage{max - 1, max}.total()), max);
    EXPECT_EQ((ProductDictationUsage{min, -1}.total()), min);
}
