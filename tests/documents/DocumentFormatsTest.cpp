/*
 * Pins the French texts used for times, dates and euro amounts, including what is printed when the
 * value is missing or is not a finite number. The expected strings spell out the no-break spaces,
 * since an ordinary space would look the same but fail.
 */
#include "documents/DocumentFormats.h"

#include <gtest/gtest.h>
#include <limits>

TEST(DocumentFormats, TimeOfDayIsFrenchTwentyFourHourOrADash)
{
    // Seconds are cut, not rounded: 20:05:59 stays at 20:05.
    EXPECT_EQ(timeText(QDateTime(QDate(2026, 3, 14), QTime(20, 5, 59))), QStringLiteral("20:05"));
    EXPECT_EQ(timeText(QDateTime(QDate(2026, 3, 14), QTime(9, 0))), QStringLiteral("09:00"));
    EXPECT_EQ(timeText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(timeText(QDateTime()), QStringLiteral("—"));
}

TEST(DocumentFormats, LongDateNamesTheMonthInFrench)
{
    EXPECT_EQ(frenchDayMonthYear(QDateTime(QDate(2025, 3, 14), QTime(20, 0))), QStringLiteral("14 mars 2025"));
    EXPECT_EQ(frenchDayMonthYear(QDateTime(QDate(2025, 2, 1), QTime(0, 0))), QStringLiteral("1 février 2025"));
    // An invalid date gives an empty string here, whereas timeText gives a dash.
    EXPECT_EQ(frenchDayMonthYear(QDateTime()), QString());
}

TEST(DocumentFormats, AmountsUseFrenchSpacesAndAMinusSign)
{
    // U+202F groups the thousands and U+00A0 stands before the euro sign. An amount that rounds to
    // zero loses its minus sign, so -0.001 gives "0,00".
    const struct
    {
        double amount;
        const char16_t* text;
    } cases[] = {
        {12.5, u"12,50\u00A0€"},
        {1234.5, u"1\u202F234,50\u00A0€"},
        {1234567.891, u"1\u202F234\u202F567,89\u00A0€"},
        {-12, u"-12,00\u00A0€"},
        {-1234.5, u"-1\u202F234,50\u00A0€"},
        {-0.001, u"0,00\u00A0€"},
        {0, u"0,00\u00A0€"},
        {std::numeric_limits<double>::quiet_NaN(), u"—"},
        {std::numeric_limits<double>::infinity(), u"—"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(euroTextWithCents(c.amount), QString::fromUtf16(c.text)) << c.amount;
    }
}

TEST(DocumentFormats, WholeAmountsDropTheirCentsOnceRounded)
{
    // The cents are judged after rounding: the sum just below 1 rounds to 1.00 and prints as "1",
    // while 12.5 keeps both decimals.
    const struct
    {
        double amount;
        const char16_t* text;
    } cases[] = {
        {45, u"45\u00A0€"},
        {12.5, u"12,50\u00A0€"},
        {-3, u"-3\u00A0€"},
        {0.7 + 0.1 + 0.1 + 0.1, u"1\u00A0€"}, // 0.9999999999999999
        {1234, u"1\u202F234\u00A0€"},
        {-0.001, u"0\u00A0€"},
        {std::numeric_limits<double>::quiet_NaN(), u"—"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(euroText(c.amount), QString::fromUtf16(c.text)) << c.amount;
    }
    EXPECT_EQ(euroTextWithCents(3), QStringLiteral("3,00\u00A0€"));
}
