/*
 * Checks how French number words in dictated text become digits, how a word list is valued, how
 * dictated names are split and what the quantity table holds. The tests share no state: the first
 * loops over pairs of input and expected text, the others call the functions directly. Overflow is
 * tried on running text, where the words must stay, and on a word list, where no value may come
 * back.
 */
#include "services/SpokenNumbers.h"

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* input;
    const char* expected;
};
} // namespace

TEST(SpokenNumbers, NumberWordRunsBecomeDigits)
{
    // Neighbouring words multiply or add up: trois mille deux cents is 3 × 1000 + 2 × 100. "et"
    // joins vingt and un but not vingt and deux, which stay two numbers. A comma or a double space
    // ends a run, and a tab leaves the text as it was.
    const Case cases[] = {
        {"vingt-deux", "22"},
        {"quatre-vingt-dix-neuf", "99"},
        {"quatre-vingts", "80"},
        {"soixante-dix-sept", "77"},
        {"vingt et un", "21"},
        {"soixante et onze", "71"},
        {"trente et une", "31"},
        {"vingt et deux", "20 et 2"},
        {"cent et un", "100 et 1"},
        {"vingt et", "20 et"},
        {"vingt-et-un", "vingt-et-un"},
        {"deux cent trois", "203"},
        {"trois mille deux cents", "3200"},
        {"deux mille quatre-vingt-dix", "2090"},
        {"dix-neuf cent", "1900"},
        {"cent", "100"},
        {"mille", "1000"},
        {"une tarte", "1 tarte"},
        {"zéro", "0"},
        {"deux trois", "5"},
        {"trois, quatre", "3, 4"},
        {"vingt-deux,", "22,"},
        {"vingt et un.", "21."},
        {"(vingt", "(vingt"},
        {"Vingt Et Un", "21"},
        {"deux virgule cinq", "2 virgule 5"},
        {"trente-deux euros", "32 euros"},
        {"un million", "1 million"},
        {"deux  trois", "2  3"},
        {"deux\ttrois", "deux\ttrois"},
        // Quatre-vingts after a hundred is eighty too.
        {"cent quatre-vingts", "180"},
        {"deux cent quatre-vingt-dix", "290"},
        {"mille quatre-vingts", "1080"},
        {"deux mille cent quatre-vingt-dix-neuf", "2199"},
        {"six cent quatre-vingt-un bonbons", "681 bonbons"},
        {"neuf cents", "900"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizeSpokenNumbers(QString::fromUtf8(c.input)).toStdString(), c.expected) << c.input;
    }
}

TEST(SpokenNumbers, AGroupBeyondSixtyFourBitsKeepsItsWords)
{
    // Nine times cent is 10^18, below the signed 64-bit maximum of about 9.22 × 10^18. A tenth
    // makes 10^20, so that group keeps its words while the deux after the comma still becomes 2.
    const QString nineHundreds = QStringLiteral("cent cent cent cent cent cent cent cent cent");
    EXPECT_EQ(normalizeSpokenNumbers(nineHundreds), QStringLiteral("1000000000000000000"));

    const QString tenHundreds = nineHundreds + QStringLiteral(" cent");
    EXPECT_EQ(normalizeSpokenNumbers(tenHundreds + QStringLiteral(" bonbons, deux")),
              tenHundreds + QStringLiteral(" bonbons, 2"));
    EXPECT_EQ(normalizeSpokenNumbers(tenHundreds + u','), tenHundreds + u',');

    // Eight times cent is 10^16 and mille lifts it to 10^19, which an unsigned 64-bit integer
    // could hold: the signed range is the one that counts.
    QStringList thousandsTooMany(8, QStringLiteral("cent"));
    thousandsTooMany.append(QStringLiteral("mille"));
    EXPECT_FALSE(spokenNumberValue(thousandsTooMany).has_value());
}

TEST(SpokenNumbers, ValueOfWords)
{
    // Quatre multiplies vingt, 4 × 20, where adding would give 24.
    EXPECT_EQ(spokenNumberValue({QStringLiteral("quatre"), QStringLiteral("vingt")}), 80);
    EXPECT_EQ(spokenNumberValue({QStringLiteral("et")}), std::nullopt);
    // An empty list has no value, which differs from zero.
    EXPECT_EQ(spokenNumberValue({}), std::nullopt);
    EXPECT_EQ(spokenNumberValue({QStringLiteral("deux"), QStringLiteral("pommes")}), std::nullopt);
}

TEST(SpokenNumbers, DictatedNamesAreSplitAtTheirSeparators)
{
    EXPECT_EQ(splitDictatedNames(QStringLiteral("Boulangerie Dupont et Boucherie Martin. Carrefour Market")),
              (QStringList{QStringLiteral("Boulangerie Dupont"),
                           QStringLiteral("Boucherie Martin"),
                           QStringLiteral("Carrefour Market")}));
    // A capitalised Et belongs to the name and does not separate.
    EXPECT_EQ(splitDictatedNames(QStringLiteral("Dupont Et Martin")), QStringList{QStringLiteral("Dupont Et Martin")});
    EXPECT_EQ(splitDictatedNames(QStringLiteral("Martin.")), QStringList{QStringLiteral("Martin")});
    EXPECT_EQ(splitDictatedNames(QStringLiteral("Leroy\nBernard;Petit")),
              (QStringList{QStringLiteral("Leroy"), QStringLiteral("Bernard"), QStringLiteral("Petit")}));
    // Pieces left empty between separators are dropped.
    EXPECT_TRUE(splitDictatedNames(QStringLiteral(" , . ,.  ")).isEmpty());
}

TEST(SpokenNumbers, QuantityWordsHoldTwentyThreeEntries)
{
    const QHash<QString, int>& words = spokenQuantityWords();
    EXPECT_EQ(words.size(), 23);
    EXPECT_EQ(words.value(QStringLiteral("douzaine")), 12);
    EXPECT_EQ(words.value(QStringLiteral("cinquante")), 50);
    for (const char* absent : {"zéro", "vingts", "soixante", "cents", "mille"}) {
        EXPECT_FALSE(words.contains(QString::fromUtf8(absent))) << absent;
    }
}
