#pragma once

#include "hall/ScreenManager.h"
#include "hall/SleepGuard.h"
#include "hall/SpeechOutput.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/RandomSource.h"
#include "model/UserDefaults.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class GameNightController;
class HallAnnouncer;
class HallSampleSlot;
class Interface;
class Prompts;
class QSettings;
class Scheduler;
class StepNavigator;
class Telemetry;
class WebService;
class Store;

// The "speechd" voice of a real run.
std::unique_ptr<SpeechOutput> makeSystemSpeech();

// The root object of a run: it opens the store (or falls back to memory), builds the engine, the hall's
// display manager, the coordinator and the step navigator, wires the engine's callbacks, and keeps the display awake
// and the hall screen's preference in step with the open loto for the rest of the run. Built once, on the main thread,
// before any window.
class AppEnvironment final
{
public:
    struct Options
    {
        // The data folder: DataLocation::defaultAppSupportFolder() for a real run.
        QString dataFolder;
        // A test run keeps its store in memory, stays silent and leaves "sessionOpen" alone.
        bool testRun = false;
        // Names the settings domain a release build clears after a development build; none when unknown.
        std::optional<QString> bundleIdentifier;
        // The voice that reads the numbers; slow to build, so finishStartUp() builds it.
        std::function<std::unique_ptr<SpeechOutput>()> makeSpeech = makeSystemSpeech;
    };

    // The scheduler gives the timers of the engine, the coordinator, the announcer and the display manager, and
    // the prompts the coordinator's panels and alerts; both outlive the environment.
    AppEnvironment(const Options& options, QSettings& settings, Scheduler& scheduler, Prompts& prompts);
    ~AppEnvironment();
    Q_DISABLE_COPY_MOVE(AppEnvironment)

    // The slow part of start-up (the speech engine), run once the admin window is on screen.
    void finishStartUp();

    // Keeps the display awake exactly while a loto is open and not closed, and the hall preference equal to
    // the open loto's display; run after every change the engine reports.
    void refreshSessionState();

    GameNightController& ctl() const { return *m_ctl; }
    ScreenManager& screens() { return m_screens; }
    Interface& interface() const { return *m_interface; }
    StepNavigator& navigator() const { return *m_navigator; }
    const SleepGuard& sleepGuard() const { return m_sleepGuard; }
    UserDefaults& defaults() { return m_defaults; }
    const DataLocation& dataLocation() const { return m_location; }
    bool degradedStorage() const { return m_degradedStorage; }
    // Where the store file is, for the warning of a degraded run; empty in a test run.
    QString storePath() const;
    bool isTestRun() const { return m_testRun; }
    // Read (and deleted) at start-up; the crash handler the process installs writes into it.
    QString crashReportFile() const;
    bool isFirstLaunch() const { return m_firstLaunch; }
    // The settings' sample of the hall screen, built on first use and kept for the run; it shares only the
    // display manager, the user defaults and the timers with the real loto.
    HallSampleSlot& hallSamples() const { return *m_hallSamples; }

private:
    void openStore();
    // Outside a test run: the telemetry queue as the engine's event sink, the first-launch event and the
    // previous run's crash report.
    void startTelemetry();
    void resumeAfterUnexpectedEnd();

    bool m_testRun;
    std::function<std::unique_ptr<SpeechOutput>()> m_makeSpeech;
    UserDefaults m_defaults;
    SystemClock m_clock;
    SystemRandomSource m_random;
    DataLocation m_location;
    SleepGuard m_sleepGuard;
    std::unique_ptr<Store> m_store;
    bool m_degradedStorage = false;
    std::unique_ptr<HallAnnouncer> m_announcer;
    std::unique_ptr<GameNightController> m_ctl;
    ScreenManager m_screens;
    std::unique_ptr<Interface> m_interface;
    std::unique_ptr<StepNavigator> m_navigator;
    bool m_firstLaunch = false;
    std::unique_ptr<WebService> m_web;
    std::unique_ptr<Telemetry> m_telemetry;
    std::unique_ptr<HallSampleSlot> m_hallSamples;
};

// Stores the current date under "demoEntryFirstLaunch" when it is absent; a present marker stays.
void markFirstLaunch(UserDefaults& defaults);
