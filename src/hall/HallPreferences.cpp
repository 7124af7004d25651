/*
 * Reads the hall's switches and recognises their keys from the same constants, so that a key
 * cannot be read under one spelling and watched under another.
 */
#include "hall/HallPreferences.h"

#include "model/UserDefaults.h"

namespace
{
const QString countdownKey = QStringLiteral("hallShowsAutoDrawCountdown");
const QString cardCheckKey = QStringLiteral("cardCheckOn");
const QString otherTargetsKey = QStringLiteral("hallShowsOtherTargets");
} // namespace

HallPreferences HallPreferences::of(const UserDefaults& defaults)
{
    // Filled by position: keep the order of the struct's fields.
    return {defaults.boolValue(countdownKey), defaults.boolValue(cardCheckKey), defaults.boolValue(otherTargetsKey)};
}

bool HallPreferences::isHallKey(const QString& key)
{
    return key == countdownKey || key == cardCheckKey || key == otherTargetsKey;
}
