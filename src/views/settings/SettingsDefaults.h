#pragma once

#include "views/settings/SettingsBinding.h"

#include <QString>

#include <functional>

class QObject;
class UserDefaults;

// Bindings of the settings controls to the application-wide user defaults.
SettingsBinding<bool> boolDefault(UserDefaults& defaults, const QString& key);
SettingsBinding<QString> textDefault(UserDefaults& defaults, const QString& key);
// Calls `refresh` whenever the key changes, by this control or elsewhere, while `control` lives.
void followDefault(UserDefaults& defaults, const QString& key, QObject* control, std::function<void()> refresh);
