/*
 * Checks a settings wrapper that supplies defaults for unset keys and signals changes. Each test
 * builds its own TestSettings and lays a UserDefaults over it, so values written in one test
 * aren't expected in another. QSignalSpy counts the changed signals, and the last test reads the
 * values back through a second QSettings on the same file.
 */
#include "model/UserDefaults.h"

#include "support/TestEnvironment.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(UserDefaultsTest, UnsetKeysReadTheirDefaults)
{
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("cardCheckOn")));
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("hallShowsOtherTargets")));
    EXPECT_FALSE(defaults.value(QStringLiteral("noSuchKey")).isValid());
    // Reading a default must not store it: the key is still absent after the boolValue call above.
    EXPECT_FALSE(defaults.contains(QStringLiteral("cardCheckOn")));
}

TEST(UserDefaultsTest, ChangedIsSentOnlyWhenTheValueChanges)
{
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    QSignalSpy spy(&defaults, &UserDefaults::changed);
    defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
    defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
    // An assertion that stops the test, because at(0) below needs a recorded signal.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("hallShowsOtherTargets"));
    // Only the first removal signals, bringing the total to 2; the second finds the key already
    // gone.
    defaults.remove(QStringLiteral("hallShowsOtherTargets"));
    defaults.remove(QStringLiteral("hallShowsOtherTargets"));
    EXPECT_EQ(spy.count(), 2);
}

TEST(UserDefaultsTest, BooleansSurviveARestartOfTheIniFile)
{
    TestSettings settings;
    {
        UserDefaults defaults(settings.settings());
        // Both stored values are the opposite of their defaults, so a value lost on the way to the
        // file would show up below.
        defaults.setValue(QStringLiteral("cardCheckOn"), false);
        defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
        // Writes pending changes out now, since settings stays alive while the file is opened
        // again below.
        settings.settings().sync();
    }
    QSettings reopened(settings.fileName(), QSettings::IniFormat);
    UserDefaults defaults(reopened);
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("cardCheckOn")));
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("hallShowsOtherTargets")));
    QSignalSpy spy(&defaults, &UserDefaults::changed);
    defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true); // "true" as text is the same value
    EXPECT_EQ(spy.count(), 0);
}
