/*
 * Checks that sheet names and their text form convert by exact match: another letter case, a
 * trailing space or a null string gives nullopt.
 */
#include "app/AdminSheet.h"

#include <gtest/gtest.h>

TEST(AdminSheetTest, TextIsTheExactCaseName)
{
    EXPECT_EQ(adminSheetText(AdminSheet::lighterProgramUnlock), QStringLiteral("lighterProgramUnlock"));
    EXPECT_EQ(adminSheetFromText(QStringLiteral("adminUnlock")), AdminSheet::adminUnlock);
    EXPECT_EQ(adminSheetFromText(QStringLiteral("AdminUnlock")), std::nullopt);
    EXPECT_EQ(adminSheetFromText(QStringLiteral("settings ")), std::nullopt);
    EXPECT_EQ(adminSheetFromText(QString()), std::nullopt);
}
