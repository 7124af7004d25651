#pragma once

#include <QString>

class UserDefaults;

// The three application-wide preferences the game view follows, read afresh at every render so that a
// change in the settings sheet shows at once.
struct HallPreferences
{
    bool showsAutoDrawCountdown = false; // "hallShowsAutoDrawCountdown"
    bool cardCheckOn = true;             // "cardCheckOn"
    bool showsOtherTargets = false;      // "hallShowsOtherTargets"

    static HallPreferences of(const UserDefaults& defaults);
    // True for the keys above: a change to one of them must repaint the hall.
    static bool isHallKey(const QString& key);
};
