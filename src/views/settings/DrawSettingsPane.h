#pragma once

#include "views/settings/SettingsPaneServices.h"

#include <QWidget>

#include <functional>
#include <vector>

class AdminButton;
class NumberStepper;
class SettingsSection;

// Plays what the hall hears for a drawn 27 with the open loto's settings, through the run's announcer:
// nothing is drawn and the hall screen is left alone. Nothing without an announcer or an open loto.
void testAnnouncement(GameNightController& ctl);

// The draw pane while a loto is open: "TIRAGE" (the automatic draw's interval, the winner's card check) and
// "ANNONCE DES NUMÉROS" (voice, its gender, the chime, a test). An imported loto leaves only the card check,
// which belongs to the application, editable.
class DrawSettingsPane final : public QWidget
{
    Q_OBJECT

public:
    explicit DrawSettingsPane(const SettingsPaneServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DrawSettingsPane)

    SettingsSection* drawSection() const { return m_drawSection; }
    SettingsSection* announceSection() const { return m_announceSection; }
    NumberStepper* interval() const { return m_interval; }
    QWidget* voice() const { return m_voice; }
    AdminButton* testButton() const { return m_test; }

private:
    SettingsSection* buildDrawSection();
    SettingsSection* buildAnnounceSection();
    void refresh();

    SettingsPaneServices m_services;
    SettingsSection* m_drawSection = nullptr;
    SettingsSection* m_announceSection = nullptr;
    NumberStepper* m_interval = nullptr;
    QWidget* m_voice = nullptr;
    AdminButton* m_test = nullptr;
    std::vector<std::function<void()>> m_refreshers;
};
