#pragma once

#include "views/settings/SettingsPaneServices.h"

#include <QWidget>

#include <functional>
#include <vector>

class HallSampleView;
class ScreenDestinationPicker;
class SettingsSection;

// The hall-screen pane while a loto is open: the live sample on the left, and "ÉCRAN DE LA SALLE" beside it:
// the destination display, the theme and eight switches, on the open loto's fields and four user defaults.
// An imported loto shows the section disabled; the sample stays.
class HallSettingsPane final : public QWidget
{
    Q_OBJECT

public:
    explicit HallSettingsPane(const SettingsPaneServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(HallSettingsPane)

    SettingsSection* section() const { return m_section; }
    ScreenDestinationPicker* destination() const { return m_destination; }
    HallSampleView* sample() const { return m_sample; }

private:
    SettingsSection* buildSection();
    void refresh();

    SettingsPaneServices m_services;
    ScreenDestinationPicker* m_destination = nullptr;
    SettingsSection* m_section = nullptr;
    HallSampleView* m_sample = nullptr;
    std::vector<std::function<void()>> m_refreshers;
};
