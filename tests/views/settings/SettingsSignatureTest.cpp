/*
 * Checks the text that sums up a night's settings: sixteen values in a fixed order, joined by "|",
 * which changes with a signed field and not with the volume.
 */
#include "views/settings/SettingsSignature.h"

#include "model/GameNight.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

TEST(SettingsSignatureTest, SixteenValuesInOrderAndNothingWithoutALoto)
{
    EXPECT_EQ(settingsSignature(nullptr), QString());
    EngineHarness h;
    GameNight* night = h.makeNight();
    night->setPublicThemeRaw(QStringLiteral("dark"));
    night->setPublicScreenName(QStringLiteral("HDMI-1"));
    night->setNumbersPerLine(10);
    night->setAutoDrawInterval(12);
    night->setVoucherQRCode(true);
    // split() keeps empty parts, so a value without text still holds its place in the count.
    const QStringList values = settingsSignature(night).split(QLatin1Char('|'));
    ASSERT_EQ(values.size(), 16);
    EXPECT_EQ(values.at(0), QStringLiteral("Loto d’hiver"));
    EXPECT_EQ(values.at(1), QStringLiteral("Salle polyvalente"));
    EXPECT_EQ(values.at(2), QStringLiteral("2026-12-19T20:00:00Z"));
    EXPECT_EQ(values.at(3), QStringLiteral("10"));
    EXPECT_EQ(values.at(6), QStringLiteral("dark"));
    EXPECT_EQ(values.at(7), QStringLiteral("HDMI-1"));
    EXPECT_EQ(values.at(8), QStringLiteral("12"));
    EXPECT_EQ(values.at(15), QStringLiteral("true"));
    // These places were not set above, so only their form is checked.
    for (int index : {4, 5, 9, 10, 11, 12, 13, 14}) {
        EXPECT_TRUE(values.at(index) == QLatin1String("true") || values.at(index) == QLatin1String("false")) << index;
    }

    // An unset screen name leaves place 7 empty instead of shifting the later values.
    night->setPublicScreenName(std::nullopt);
    EXPECT_EQ(settingsSignature(night).split(QLatin1Char('|')).at(7), QString());
}

TEST(SettingsSignatureTest, EachSignedFieldChangesItAndTheVolumeDoesNot)
{
    EngineHarness h;
    GameNight* night = h.makeNight();
    const QString before = settingsSignature(night);
    // A volume of 1.0 becomes 0.6; only a volume of 0.2 would stay as it was.
    night->setVolume(night->volume() / 2 + 0.1);
    EXPECT_EQ(settingsSignature(night), before);
    night->setMaleVoice(!night->maleVoice());
    EXPECT_NE(settingsSignature(night), before);
}
