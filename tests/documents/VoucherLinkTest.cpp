#include "documents/VoucherLink.h"

#include <gtest/gtest.h>

TEST(VoucherLink, EncodedLinkHasSchemeAndWwwThePrintedOneNeither)
{
    const struct
    {
        QUrl service;
        const char* url;
        const char* text;
    } cases[] = {
        {defaultServiceAddress(), "https://www.ludora.app/q/K7M2QX-7-31", "ludora.app/q/K7M2QX-7-31"},
        // A host without the www label is printed whole; the link is always https.
        {QUrl(QStringLiteral("http://loto.example.org")),
         "https://loto.example.org/q/K7M2QX-7-31",
         "loto.example.org/q/K7M2QX-7-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(voucherURL(c.service, QStringLiteral("K7M2QX"), 7, 31), QString::fromUtf8(c.url));
        EXPECT_EQ(voucherLinkText(c.service, QStringLiteral("K7M2QX"), 7, 31), QString::fromUtf8(c.text));
    }
    // Plain decimal without leading zeros.
    EXPECT_EQ(voucherLinkText(defaultServiceAddress(), QStringLiteral("ABCDEF"), 0, 120),
              QStringLiteral("ludora.app/q/ABCDEF-0-120"));
}
