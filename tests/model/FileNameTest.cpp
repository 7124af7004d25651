/*
 * Checks that a name is accepted only if it is not empty, "." or "..", and holds no slash,
 * backslash or NUL; "..." passes.
 */
#include "model/FileName.h"

#include <gtest/gtest.h>

TEST(FileName, OnlyABareNameNamesAFileInItsFolder)
{
    for (const char* bare : {"1767000000000-3F2A1B.png", "logo", ".png", "...", "a b.png"}) {
        EXPECT_TRUE(isBareFileName(QString::fromUtf8(bare))) << bare;
    }
    for (const char* path : {"", ".", "..", "../logo.png", "/etc/passwd", "sub/logo.png", "..\\logo.png", "a\\b"}) {
        EXPECT_FALSE(isBareFileName(QString::fromUtf8(path))) << path;
    }
    // Joined from pieces to place a NUL inside the string.
    EXPECT_FALSE(isBareFileName(QStringLiteral("logo.png") + QChar(u'\0') + QStringLiteral(".txt")));
}
