/*
 * Checks the JSON form of the lot assistant's records, and the messages and equality of its
 * errors. Records written with toJson and read back with fromJson must compare equal. Reading
 * throws JsonShapeError for a missing or mistyped member, and writing throws JsonEncodingError for
 * a number that JSON cannot hold. Everything stays in memory, mostly built from one sample
 * request.
 */
#include "services/LotAssistantRecords.h"

#include "model/StrictJson.h"
#include "services/LotAssistantError.h"
#include "services/ServiceJson.h"

#include <QJsonDocument>

#include <gtest/gtest.h>
#include <limits>

namespace
{
QJsonObject objectOf(const char* json)
{
    return jsonObject(parseJson(QByteArray(json)));
}

// The values are given by position, so they have to follow the order of the record's members. The
// single lot refers to the single product by its reference, P1.
LotAssistantRequest sampleRequest()
{
    return {QStringLiteral("Loto d’hiver"),
            QStringLiteral("Un panier par partie"),
            2,
            {{QStringLiteral("P1"), QStringLiteral("Cidre"), 4, 3.5, QStringLiteral("Ferme Martin")}},
            {{QStringLiteral("L1"),
              1,
              QStringLiteral("Partie 1, jeu 1"),
              QStringLiteral("1 ligne"),
              false,
              true,
              {{QStringLiteral("P1"), 2}}}}};
}
} // namespace

TEST(LotAssistantRecordsTest, RecordsRoundTripThroughTheirJson)
{
    const LotAssistantRequest request = sampleRequest();
    EXPECT_EQ(LotAssistantRequest::fromJson(request.toJson()), request);

    const LotAssistantProposal withComment{{{QStringLiteral("L1"), {{QStringLiteral("P1"), 1}}}},
                                           QStringLiteral("Équilibré")};
    EXPECT_EQ(LotAssistantProposal::fromJson(withComment.toJson()), withComment);
    const LotAssistantProposal withoutComment{{}, std::nullopt};
    // An absent comment leaves its key out instead of writing null; reading takes both forms as no
    // comment.
    EXPECT_FALSE(withoutComment.toJson().contains(QLatin1String("comment")));
    EXPECT_EQ(LotAssistantProposal::fromJson(withoutComment.toJson()), withoutComment);

    // The start time ends in 123 milliseconds, so a format that kept whole seconds would fail the
    // comparison below.
    LotAssistantTrace trace =
        LotAssistantTrace::begin(request, QDateTime::fromMSecsSinceEpoch(1'766'000'000'123, Qt::UTC));
    trace.outcome = LotAssistantTrace::Outcome::rejected;
    trace.issues = QStringList{QStringLiteral("Lot inconnu : L9.")};
    trace.usage = LotAssistantUsage{10, 20};
    const LotAssistantTrace read = LotAssistantTrace::fromJson(trace.toJson());
    // Compared member by member, so a failure names the one that was lost.
    EXPECT_EQ(read.id, trace.id);
    EXPECT_EQ(read.name, QStringLiteral("finaliser-les-lots"));
    EXPECT_EQ(read.startedAt, trace.startedAt);
    EXPECT_EQ(read.input, request);
    EXPECT_EQ(read.outcome, LotAssistantTrace::Outcome::rejected);
    EXPECT_EQ(read.issues, trace.issues);
    EXPECT_EQ(read.usage, trace.usage);
    // The output was not set before writing and has to come back unset, not as an empty proposal.
    EXPECT_FALSE(read.output.has_value());
}

TEST(LotAssistantRecordsTest, ReadingIsStrict)
{
    struct Case
    {
        const char* json;
        bool readable;
    };
    // Proposals.
    const Case proposals[] = {
        {R"({"lots":[]})", true},
        {R"({"lots":[],"comment":null,"extra":5})", true},
        {R"({"comment":"x"})", false},
        {R"({"lots":null})", false},
        {R"({"lots":[{"lot":"L1"}]})", false},
        {R"({"lots":[{"lot":"L1","items":[{"product":"P1","quantity":2}]}]})", true},
        {R"({"lots":[{"lot":"L1","items":[{"product":"P1","quantity":2.5}]}]})", false},
        {R"({"lots":[{"lot":"L1","items":[{"product":"P1","quantity":"2"}]}]})", false},
        {R"({"lots":[{"lot":1,"items":[]}]})", false},
        {R"({"lots":[],"comment":3})", false},
    };
    for (const Case& c : proposals) {
        // Stays true unless reading throws; the record itself is not looked at, only whether it
        // could be read.
        bool readable = true;
        try {
            LotAssistantProposal::fromJson(objectOf(c.json));
        } catch (const JsonShapeError&) {
            readable = false;
        }
        EXPECT_EQ(readable, c.readable) << c.json;
    }
    // A price may be written without decimals: the JSON number 3 is read as 3.0, while the text
    // "3" is refused just below.
    const LotAssistantRequest::Product product = LotAssistantRequest::Product::fromJson(
        objectOf(R"({"ref":"P1","label":"Cidre","quantity":4,"unitPrice":3,"donor":""})"));
    EXPECT_EQ(product.unitPrice, 3.0);
    EXPECT_THROW(LotAssistantRequest::Product::fromJson(
                     objectOf(R"({"ref":"P1","label":"Cidre","quantity":4,"unitPrice":"3","donor":""})")),
                 JsonShapeError);
    // Both token counts are needed: an input count without its output count is refused.
    EXPECT_THROW(LotAssistantUsage::fromJson(objectOf(R"({"input":3})")), JsonShapeError);
    EXPECT_THROW(LotAssistantPrompt::fromJson(objectOf(R"({"name":"lots","version":1.5})")), JsonShapeError);

    // Starts from a trace the class wrote itself and replaces the outcome alone, so the refusal
    // can come from nothing but the unknown word "done".
    QJsonObject trace = LotAssistantTrace::begin(sampleRequest(), QDateTime::currentDateTimeUtc()).toJson();
    trace.insert(QLatin1String("outcome"), QStringLiteral("done"));
    EXPECT_THROW(LotAssistantTrace::fromJson(trace), JsonShapeError);
}

TEST(LotAssistantRecordsTest, APriceThatIsNotFiniteCannotBeWritten)
{
    LotAssistantRequest request = sampleRequest();
    // JSON has no notation for NaN or infinity, so writing has to throw instead of producing a
    // text that could not be read back.
    for (const double price : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        request.products.front().unitPrice = price;
        EXPECT_THROW(request.toJson(), JsonEncodingError);
    }
}

TEST(LotAssistantRecordsTest, ErrorMessagesAndEquality)
{
    EXPECT_EQ(LotAssistantError(LotAssistantError::Case::notConnected).message(),
              QStringLiteral("L’assistant IA n’est pas encore disponible."));
    EXPECT_EQ(LotAssistantError(LotAssistantError::Case::nothingToFinalize).message(),
              QStringLiteral("Placez d’abord les produits dans les lots («\u00A0Placer automatiquement\u00A0»)."));
    EXPECT_EQ(LotAssistantError(LotAssistantError::Case::noPassLeft).message(),
              QStringLiteral("Vous avez utilisé les 20 passes de ce loto. Les lots se modifient encore à la main, "
                             "par glisser-déposer."));

    const QString header =
        QStringLiteral("La proposition de l’IA ne respecte pas les règles, les lots n’ont pas été modifiés.");
    QStringList seven;
    // Seven issues, two more than the message shows: it stops after the fifth, without saying that
    // others follow.
    for (int i = 1; i <= 7; ++i) {
        seven.append(QStringLiteral("Problème %1").arg(i));
    }
    EXPECT_EQ(LotAssistantError::rejected(seven).message(),
              header + QStringLiteral("\nProblème 1\nProblème 2\nProblème 3\nProblème 4\nProblème 5"));
    EXPECT_EQ(LotAssistantError::rejected({QStringLiteral("Lot L3 proposé deux fois.")}).message(),
              header + QStringLiteral("\nLot L3 proposé deux fois."));

    EXPECT_EQ(LotAssistantError(LotAssistantError::Case::noPassLeft),
              LotAssistantError(LotAssistantError::Case::noPassLeft));
    EXPECT_NE(LotAssistantError(LotAssistantError::Case::noPassLeft),
              LotAssistantError(LotAssistantError::Case::notConnected));
    // Equality covers the list of issues as well as the case: seven.mid(1) begins at the second
    // issue, so the two rejections differ.
    EXPECT_EQ(LotAssistantError::rejected(seven), LotAssistantError::rejected(seven));
    EXPECT_NE(LotAssistantError::rejected(seven), LotAssistantError::rejected(seven.mid(1)));
}
