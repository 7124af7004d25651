#pragma once

#include "app/LateAnnouncer.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/RandomSource.h"
#include "model/UserDefaults.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class GameNightController;
class Interface;
class Prompts;
class QSettings;
class Scheduler;
class Store;

// The root object of a run: it opens the store (or falls back to memory), builds the engine and the
// coordinator, wires the engine's callbacks, and keeps the display awake and the hall screen's preference in
// step with the open loto for the rest of the run. Built once, on the main thread, before any window.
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
    };

    // What the hall side gives start-up. Every hook may be absent: a run without it goes on without it.
    struct HallHooks
    {
        // Slow (the speech engine): run by finishStartUp(), after the admin window is shown.
        LateAnnouncer::Factory makeAnnouncer;
        // Keeps the display from sleeping on idle while on; called only on a change.
        std::function<void(bool on)> keepDisplayAwake;
        // The name of the display preferred for the hall window, none for the automatic choice.
        std::function<std::optional<QString>()> hallPreference;
        // Stores the preference and re-places the hall window when it is open.
        std::function<void(const std::optional<QString>&)> setHallPreference;
    };

    // The scheduler gives the coordinator's timers and the prompts its panels and alerts; both outlive the
    // environment.
    AppEnvironment(
        const Options& options, QSettings& settings, Scheduler& scheduler, Prompts& prompts, HallHooks hall = {});
    ~AppEnvironment();
    Q_DISABLE_COPY_MOVE(AppEnvironment)

    // The slow part of start-up, run once the admin window is on screen.
    void finishStartUp();

    // Keeps the display awake exactly while a loto is open and not closed, and the hall preference equal to
    // the open loto's display; run after every change the engine reports.
    void refreshSessionState();

    GameNightController& ctl() const { return *m_ctl; }
    Interface& interface() const { return *m_interface; }
    UserDefaults& defaults() { return m_defaults; }
    const DataLocation& dataLocation() const { return m_location; }
    bool degradedStorage() const { return m_degradedStorage; }
    // Where the store file is, for the warning of a degraded run.
    QString storePath() const;
    bool isTestRun() const { return m_testRun; }
    bool isFirstLaunch() const { return m_firstLaunch; }
    bool displayKeptAwake() const { return m_displayAwake; }

private:
    void openStore();
    void resumeAfterUnexpectedEnd();

    bool m_testRun;
    HallHooks m_hall;
    UserDefaults m_defaults;
    SystemClock m_clock;
    SystemRandomSource m_random;
    DataLocation m_location;
    std::unique_ptr<Store> m_store;
    bool m_degradedStorage = false;
    LateAnnouncer m_announcer;
    std::unique_ptr<GameNightController> m_ctl;
    std::unique_ptr<Interface> m_interface;
    // The step navigator joins here, over the engine and the user defaults.
    bool m_firstLaunch = false;
    bool m_displayAwake = false;
};

// Stores the current date under "demoEntryFirstLaunch" when it is absent; a present marker stays.
void markFirstLaunch(UserDefaults& defaults);
