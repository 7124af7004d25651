#pragma once

#include "views/settings/SettingsPane.h"

class AdminThemed;
class GameNight;
class Interface;
class QWidget;
class UserDefaults;

// What the settings sheet shows for a pane, with or without an open loto.
QWidget* settingsPaneContent(
    SettingsPane pane, const GameNight* night, AdminThemed& look, UserDefaults& defaults, Interface& interface);
