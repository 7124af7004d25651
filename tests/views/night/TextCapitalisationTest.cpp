#include "views/night/TextCapitalisation.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* typed;
    const char* stored; // nullptr: left untouched
};

std::optional<QString> expected(const Case& c)
{
    return c.stored ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt;
}
} // namespace

TEST(TextCapitalisationTest, OnlyTheFirstLetterTakesItsCapital)
{
    const Case cases[] = {
        {"salle des fêtes", "Salle des fêtes"},
        {"éric", "Éric"},
        {"comité des fêtes de saint-jean", "Comité des fêtes de saint-jean"},
        {"ßtraße", "SStraße"},
        {"œuvre", "Œuvre"},
        {"1er loto", nullptr},
        {"Loto", nullptr},
        {"", nullptr},
        {" loto", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(firstLetterCapitalised(QString::fromUtf8(c.typed)), expected(c)) << c.typed;
    }
}

TEST(TextCapitalisationTest, EveryWordAfterASpaceOrAHyphenTakesItsCapital)
{
    const Case cases[] = {
        {"jean-pierre dupont", "Jean-Pierre Dupont"},
        {"marie  claire", "Marie  Claire"},
        {"o'neil", "O'neil"},
        {"ßa ßb", "SSa SSb"},
        {"anne\tmarie", "Anne\tmarie"},
        {"anne\u00a0marie", "Anne\u00a0marie"},
        {"DUPONT", nullptr},
        {"McDonald", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordsCapitalised(QString::fromUtf8(c.typed)), expected(c)) << c.typed;
    }
}

TEST(TextCapitalisationTest, AFieldIsWrittenOnlyOnChangeAndKeepsItsCursor)
{
    QLineEdit field;
    int changes = 0;
    QObject::connect(&field, &QLineEdit::textChanged, &field, [&](const QString& text) {
        ++changes;
        capitalizeWords(text, field);
    });
    for (const char* letter : {"d", "u", "p", "o", "n", "t"}) {
        field.insert(QString::fromLatin1(letter));
    }
    EXPECT_EQ(field.text(), QStringLiteral("Dupont"));
    EXPECT_EQ(changes, 7); // six keystrokes and one correction

    // A two-letter capital in front of the cursor moves it one place on, after the same characters.
    QLineEdit other(QStringLiteral("xx"));
    other.setText(QString::fromUtf8("ßabc"));
    other.setCursorPosition(3);
    capitalizeFirstLetter(other.text(), other);
    EXPECT_EQ(other.text(), QStringLiteral("SSabc"));
    EXPECT_EQ(other.cursorPosition(), 4);
    capitalizeFirstLetter(other.text(), other);
    EXPECT_EQ(other.cursorPosition(), 4);
}
