#pragma once

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "views/settings/SettingsBinding.h"

#include <functional>

class AdminThemed;
class GameNight;
class HallSampleSlot;
class UserDefaults;

// What every pane of the settings sheet works with.
struct SettingsPaneServices
{
    AdminThemed& look;
    UserDefaults& defaults;
    Interface& interface;
    // Runs after each write into the open loto: the sheet saves when its signed settings changed.
    std::function<void()> nightChanged;
    // The run's hall sample; none where the run has no sample (the sample view then shows its empty frame).
    HallSampleSlot* samples = nullptr;
};

// A binding to a field of the open loto: reads and writes the loto open at that moment, then tells the
// sheet. Only used while a loto is open.
template <typename T>
SettingsBinding<T> nightBinding(const SettingsPaneServices& services,
                                std::function<T(const GameNight&)> get,
                                std::function<void(GameNight&, const T&)> set)
{
    GameNightController& ctl = services.interface.ctl();
    return {[&ctl, get] { return get(*ctl.night()); },
            [&ctl, set, changed = services.nightChanged](const T& value) {
                set(*ctl.night(), value);
                if (changed) {
                    changed();
                }
            }};
}
