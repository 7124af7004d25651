/*
 * Runs the text helpers against small tables of inputs and expected results: three ways of
 * trimming, UUIDs written and read back as text, ordering by code point, and cutting to a length
 * limit. The tests share no state, so their order doesn't matter. Inside the loops, a failure
 * message carries the row's input or its length, which tells the rows apart.
 */
#include "model/Text.h"

#include <gtest/gtest.h>

TEST(Text, TheThreeTrimsDifferOnWhatIsBlank)
{
    struct Case
    {
        QString input;
        QString spacesAndTabs;
        QString blanks;
        QString whitespace;
    };
    // These no-break spaces separate the first two trims: trimSpacesAndTabs keeps them and
    // trimBlanks removes them. A newline separates trimBlanks from trimWhitespace, so space,
    // newline, space ends as a lone newline for one and as empty text for the other.
    const QString nbsp(QChar(0x00A0));
    const QString narrow(QChar(0x202F));
    const Case cases[] = {
        {QStringLiteral(" \tA b\t "), QStringLiteral("A b"), QStringLiteral("A b"), QStringLiteral("A b")},
        {nbsp + QStringLiteral("A") + narrow,
         nbsp + QStringLiteral("A") + narrow,
         QStringLiteral("A"),
         QStringLiteral("A")},
        {QStringLiteral("\nA\n"), QStringLiteral("\nA\n"), QStringLiteral("\nA\n"), QStringLiteral("A")},
        {QStringLiteral(" \n "), QStringLiteral("\n"), QStringLiteral("\n"), QString()},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimSpacesAndTabs(c.input), c.spacesAndTabs) << c.input.toStdString();
        EXPECT_EQ(trimBlanks(c.input), c.blanks) << c.input.toStdString();
        EXPECT_EQ(trimWhitespace(c.input), c.whitespace) << c.input.toStdString();
    }
}

TEST(Text, UuidTextIsUpperCaseAndParsingIsStrict)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6f1c9a2e-0b3d-4e5f-8a7b-1c2d3e4f5a6b}"));
    EXPECT_EQ(uuidText(id), QStringLiteral("6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6B"));
    EXPECT_EQ(parseUuid(QStringLiteral("6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6B")), id);
    EXPECT_EQ(parseUuid(QStringLiteral("6f1c9a2e-0b3d-4e5f-8a7b-1c2d3e4f5a6b")), id);
    // Each of these must give an empty optional, not a repaired value. The fourth still has 36
    // characters and four hyphens, but in the wrong places, so checking length and hyphen count
    // alone would let it through.
    for (const char* bad : {"{6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6B}",
                            "6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6B ",
                            "6F1C9A2E-0B3D-4E5F-8A7B-1C2D3E4F5A6G",
                            "6F1C9A2E0B3D-4E5F-8A7B-1C2D3E4F5A6B-",
                            ""}) {
        EXPECT_FALSE(parseUuid(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(Text, CodePointOrderIsCaseSensitiveAndCanonical)
{
    // 'm' (0x6D) sorts after 'i' (0x69). On the next line 'Z' (0x5A) sorts before 'a' (0x61),
    // which an alphabetical order ignoring case would reverse.
    EXPECT_GT(compareCodePoints(QStringLiteral("Pommes"), QStringLiteral("Poires")), 0);
    EXPECT_LT(compareCodePoints(QStringLiteral("Zebre"), QStringLiteral("abricot")), 0);
    // "é" precomposed and decomposed are the same text.
    EXPECT_EQ(compareCodePoints(QString::fromUtf8("caf\u00e9"), QString::fromUtf8("cafe\u0301")), 0);
    // Outside the BMP sorts after U+FFFD, unlike UTF-16 code units.
    EXPECT_GT(compareCodePoints(QString::fromUcs4(U"\U0001F600"), QString(QChar(0xFFFD))), 0);
}

TEST(Text, BoundedTextIsCutAtACharacterBoundary)
{
    // The default limit is 200 UTF-16 units. After 199 letters a two-unit character would end at
    // 201, so the result stops at 199; after 198 it ends exactly at 200 and stays, and only the
    // "b" is dropped.
    const QString a199(199, u'a');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB2"); // 🎲, two UTF-16 units
    const QString eAccent = QStringLiteral("e") + QChar(0x0301); // é as a letter and its accent
    const struct
    {
        QString input;
        QString bounded;
    } cases[] = {
        {QString(), QString()},
        {QString(200, u'a'), QString(200, u'a')},
        {QString(201, u'a'), QString(200, u'a')},
        {QString(5000, u'x'), QString(200, u'x')},
        // The character that crosses the limit is left out whole.
        {a199 + emoji, a199},
        {QString(198, u'a') + emoji + QStringLiteral("b"), QString(198, u'a') + emoji},
        {a199 + eAccent, a199},
        {QString(198, u'a') + eAccent + QStringLiteral("b"), QString(198, u'a') + eAccent},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boundedText(c.input), c.bounded) << c.input.size();
    }
    EXPECT_EQ(boundedText(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
}
