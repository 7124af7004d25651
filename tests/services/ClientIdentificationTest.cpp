/*
 * Checks the two texts that tell the service which app and which system is calling. Parts passed
 * in by hand give exact expectations, while the running build and machine are compared only with
 * what the test can know about them.
 */
#include "services/ClientIdentification.h"

#include <gtest/gtest.h>

TEST(ClientIdentificationTest, AppVersionShowsAQuestionMarkForEachMissingPart)
{
    struct Case
    {
        BuildInfo info;
        const char* expected;
    };
    // Only an absent part becomes "?". An empty or padded one counts as present and is kept as it
    // is, so an empty version gives " (27)".
    const Case cases[] = {
        {{QStringLiteral("1.4"), QStringLiteral("27")}, "1.4 (27)"},
        {{std::nullopt, QStringLiteral("27")}, "? (27)"},
        {{QStringLiteral("1.4"), std::nullopt}, "1.4 (?)"},
        {{}, "? (?)"},
        {{QString(), QStringLiteral("27")}, " (27)"},
        {{QStringLiteral(" 1.4 "), QStringLiteral("27")}, " 1.4  (27)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clientVersion(c.info), QString::fromUtf8(c.expected));
    }
}

TEST(ClientIdentificationTest, AppVersionOfThisBuildIsItsVersionAndBuildNumber)
{
    EXPECT_EQ(clientVersion(), QStringLiteral(LUDORA_VERSION " (" LUDORA_BUILD_NUMBER ")"));
}

TEST(ClientIdentificationTest, LinuxSystemVersionNamesTheDistributionWithThreeNumbers)
{
    const QString debian = QStringLiteral("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                          "VERSION_ID=\"12\"\nID=debian\n");
    // The point release replaces the "12" of VERSION_ID, loses its line break and is padded to
    // three numbers. The name is shortened from "Debian GNU/Linux".
    EXPECT_EQ(linuxSystemVersion(debian, QStringLiteral("12.11\n")), QStringLiteral("Debian 12.11.0"));
    EXPECT_EQ(linuxSystemVersion(debian, QString()), QStringLiteral("Debian 12.0.0"));
    // A testing release's "trixie/sid" is no point release of 12.
    EXPECT_EQ(linuxSystemVersion(debian, QStringLiteral("trixie/sid")), QStringLiteral("Debian 12.0.0"));

    const QString ubuntu = QStringLiteral("NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\n");
    EXPECT_EQ(linuxSystemVersion(ubuntu, QString()), QStringLiteral("Ubuntu 22.04.0"));
    const QString fedora = QStringLiteral("NAME=Fedora Linux\nVERSION_ID=40\n");
    EXPECT_EQ(linuxSystemVersion(fedora, QString()), QStringLiteral("Fedora Linux 40.0.0"));
    // Without a VERSION_ID there is nothing to pad, so the name stands alone.
    const QString rolling = QStringLiteral("NAME=\"Arch Linux\"\nID=arch\n");
    EXPECT_EQ(linuxSystemVersion(rolling, QString()), QStringLiteral("Arch Linux"));
}

TEST(ClientIdentificationTest, SystemVersionOfThisMachineIsNeverEmpty)
{
    EXPECT_FALSE(systemVersion().isEmpty());
}
