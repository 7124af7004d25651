/*
 * Checks the hall's scaling, its fonts and its two colour sets as plain values, without a window.
 * The unit comes from the size of the hall, font sizes are multiplied by it, and the resulting
 * size is turned into a font of whole pixels.
 */
#include "hall/HallTheme.h"

#include "hall/HallFont.h"
#include "hall/HallScale.h"

#include <QFontInfo>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// The unit is the smaller of width / 1600 and height / 900: 800 × 900 gives min(0.5, 1) = 0.5. An
// infinite width yields 0 although the height alone would give 1, so a size that is not finite is
// refused as a whole.
TEST(HallScale, TheSmallerRatioToTheDesignSizeIsTheUnit)
{
    struct Case
    {
        QSizeF size;
        double u;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{{1600, 900}, 1},
                          Case{{800, 900}, 0.5},
                          Case{{3200, 900}, 1},
                          Case{{1920, 1080}, 1.2},
                          Case{{0, 0}, 0},
                          Case{{-5, 900}, 0},
                          Case{{nan, 900}, 0},
                          Case{{inf, 900}, 0}}) {
        EXPECT_DOUBLE_EQ(hallUnit(c.size), c.u) << c.size.width() << " × " << c.size.height();
    }
}

TEST(HallScale, FontsNeverGoBelowEightAndTakeWholePixelsWhateverTheDisplay)
{
    // 10 × 0.5 would be 5, which the lower bound raises to 8. A unit of 0 and a size that is not a
    // number end at the same bound.
    EXPECT_DOUBLE_EQ(hallFontSize(10, 0.5), 8);
    EXPECT_DOUBLE_EQ(hallFontSize(150, 1), 150);
    EXPECT_DOUBLE_EQ(hallFontSize(29.48, 1), 29.48);
    EXPECT_DOUBLE_EQ(hallFontSize(26, 0), 8);
    EXPECT_DOUBLE_EQ(hallFontSize(std::numeric_limits<double>::quiet_NaN(), 1), 8);

    const QFont font = hallFont(29.48, HallWeight::heavy);
    // QFontInfo reports the font really used, so this also needs DejaVu Sans to be available where
    // the test runs.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pixelSize(), 29);
    EXPECT_EQ(hallFont(29.5, HallWeight::heavy).pixelSize(), 30);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_EQ(hallFont(20, HallWeight::regular).weight(), QFont::Normal);
}

TEST(HallTheme, TheTwoSetsShareTheNumberCellsAndDifferElsewhere)
{
    const HallTheme& dark = HallTheme::dark();
    const HallTheme& light = HallTheme::light();
    // Addresses are compared, not colours: the lookup must hand out the shared sets themselves and
    // no copies.
    EXPECT_EQ(&HallTheme::of(PublicTheme::dark), &dark);
    EXPECT_EQ(&HallTheme::of(PublicTheme::light), &light);
    EXPECT_EQ(dark.drawnBackground, light.drawnBackground);
    EXPECT_EQ(dark.latestBackground, light.latestBackground);
    EXPECT_EQ(dark.latestText, light.latestText);
    EXPECT_NE(dark.background, light.background);
    EXPECT_NE(dark.text, light.text);
    EXPECT_NE(dark.numberBackground, light.numberBackground);
    EXPECT_NE(dark.numberText, light.numberText);
    EXPECT_NE(dark.winBackground, light.winBackground);
    EXPECT_NE(dark.winText, light.winText);
    EXPECT_EQ(dark.winBackground, QColor(242, 194, 48));
    EXPECT_EQ(dark.winText, QColor(23, 32, 26));
    EXPECT_EQ(light.winBackground, QColor(44, 106, 63));
    EXPECT_EQ(light.winText, QColor(Qt::white));
    EXPECT_EQ(dark.schema, PublicTheme::dark);
    EXPECT_EQ(light.schema, PublicTheme::light);
}
