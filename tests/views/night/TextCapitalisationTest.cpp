/*
 * Checks that a text beginning with a lower-case letter is handed back with a capital, and that
 * other texts are left alone.
 */
#include "views/night/TextCapitalisation.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
std::optional<QString> written(const QString& text)
{
    // Stays empty unless the callback runs, which tells "no correction" from a correction to an
    // empty text.
    std::optional<QString> result;
    capitalizeFirstLetter(text, [&result](const QString& corrected) { result = corrected; });
    return result;
}
} // namespace

TEST(TextCapitalisationTest, OnlyALowerCaseFirstLetterIsPutInCapitals)
{
    // The capital can be longer than the letter: "ß" gives "SS", so six characters become seven.
    const struct
    {
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral("salle des fêtes"), QStringLiteral("Salle des fêtes")},
        {QStringLiteral("éric"), QStringLiteral("Éric")},
        {QStringLiteral("comité des fêtes de saint-jean"), QStringLiteral("Comité des fêtes de saint-jean")},
        {QStringLiteral("ßtraße"), QStringLiteral("SStraße")},
        {QStringLiteral("œuvre"), QStringLiteral("Œuvre")},
        {QStringLiteral("1er loto"), std::nullopt},
        {QStringLiteral("Loto"), std::nullopt},
        {QStringLiteral(" loto"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.text), c.expected) << c.text.toStdString();
    }
}
