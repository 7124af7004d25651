#pragma once

#include <QString>

#include <array>

// The five panes of the settings sheet, in the order of its list; stored in "settingsPane" by the case name.
enum class SettingsPane
{
    hall,
    draw,
    documents,
    association,
    app,
};

constexpr std::array<SettingsPane, 5> allSettingsPanes{
    SettingsPane::hall, SettingsPane::draw, SettingsPane::documents, SettingsPane::association, SettingsPane::app};

QString settingsPaneText(SettingsPane pane);
// Any text that names no pane reads as the hall screen's.
SettingsPane settingsPaneFromText(const QString& text);
QString settingsPaneTitle(SettingsPane pane);
QString settingsPaneSymbol(SettingsPane pane);
