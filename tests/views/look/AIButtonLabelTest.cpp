/*
 * Checks the accessible name of the button label, with and without its beta tag, and the width
 * that the painted tag adds.
 */
#include "views/look/AIButtonLabel.h"

#include "views/LookFixture.h"
#include "views/look/BetaBadge.h"

#include <gtest/gtest.h>

TEST(AIButtonLabelTest, OneElementReadAsTheTitleWithItsTags)
{
    LookFixture f;
    AIButtonLabel plain(f.look, QStringLiteral("Dicter les fournisseurs"), QStringLiteral("mic.fill"), false);
    AIButtonLabel beta(f.look, QStringLiteral("Dicter les fournisseurs"), QStringLiteral("mic.fill"), true);
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("Dicter les fournisseurs, fonction IA"));
    EXPECT_EQ(beta.accessibleName(), QStringLiteral("Dicter les fournisseurs, fonction IA, version bêta"));
    // The tags are painted, not child elements of their own.
    EXPECT_TRUE(beta.findChildren<QWidget*>().isEmpty());
    // Both labels share title, icon and AI tag, so these cancel out and the difference is the beta
    // tag's width plus 8 px.
    EXPECT_EQ(beta.sizeHint().width() - plain.sizeHint().width(), 8 + tagSize(BetaBadge::text()).width());

    BetaBadge badge(f.look);
    EXPECT_EQ(badge.accessibleName(), QStringLiteral("Version bêta"));
    EXPECT_EQ(badge.sizeHint(), tagSize(QStringLiteral("BÊTA")));
}
