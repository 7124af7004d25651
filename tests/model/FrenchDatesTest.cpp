#include "model/FrenchDates.h"

#include <gtest/gtest.h>

// The suite runs under LC_ALL=C.UTF-8: the texts must be French all the same.
TEST(FrenchDatesTest, LongDateAndTimesAreFrenchWhateverTheProcessLocale)
{
    const QDateTime evening(QDate(2024, 12, 14), QTime(21, 5, 9));
    EXPECT_EQ(frenchLongDate(evening), QStringLiteral("samedi 14 décembre 2024"));
    EXPECT_EQ(frenchTimeWithSeconds(evening), QStringLiteral("21:05:09"));
    EXPECT_EQ(frenchTime(evening), QStringLiteral("21:05"));
    EXPECT_EQ(frenchTime(QDateTime(QDate(2024, 12, 14), QTime(9, 5))), QStringLiteral("09:05"));
    EXPECT_EQ(frenchLongDate(QDateTime()), QString());
}
