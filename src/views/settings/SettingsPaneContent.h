#pragma once

#include "views/settings/SettingsPane.h"

class GameNight;
class QWidget;
struct SettingsPaneServices;

// What the settings sheet shows for a pane, with or without an open loto.
QWidget* settingsPaneContent(SettingsPane pane, const GameNight* night, const SettingsPaneServices& services);
