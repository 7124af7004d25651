#pragma once

#include "engine/GameNightController.h"
#include "model/DataLocation.h"
#include "model/Store.h"
#include "support/FixedClock.h"
#include "support/SeededRandomSource.h"
#include "support/TestEnvironment.h"

#include <memory>

#include "ManualScheduler.h"

// A controller over a store of its own (in memory unless a file is asked for), a private data folder, a
// fixed clock, a seeded random source, time for its delayed tasks that moves by hand, and the announcer
// given (none by default). Records the telemetry it reports.
class EngineHarness
{
public:
    enum class StoreKind
    {
        memory,
        file
    };
    explicit EngineHarness(StoreKind kind = StoreKind::memory, Announcer* announcer = nullptr);
    ~EngineHarness();

    GameNightController& engine() { return *m_controller; }
    ObjectContext& context() { return m_store->context(); }
    Store& store() { return *m_store; }
    FixedClock& clock() { return *m_clock; }
    ManualScheduler& scheduler() { return m_scheduler; }
    const DataLocation& location() const { return m_location; }
    QString storePath() const { return m_location.storeFile(); }

    // A new controller (and, for a file store, a new opening of the file), as after a restart.
    void restart();
    // The same with a new clock whose wall time is `wallTime`, as a new run of the program on a computer
    // whose clock was set since; the clock remembers nothing of the previous run.
    void restartWithClockAt(const QDateTime& wallTime);

    // `count` closed lotos of one of every record each (FixtureLoto), saved: a store with a history.
    void writePastLotos(int count);
    // How many lotos have their records in memory.
    int lotosReadIn();

    // A loto with `games` classic games in one part each, the first current, the welcome screen showing; a
    // further one a week after the one before, so that each has a documents folder of its own.
    GameNight* makeNight(int games = 1);

    struct Report
    {
        QString event;
        TelemetryValues values;
    };
    std::vector<Report> reports;

private:
    void makeController();

    std::unique_ptr<FixedClock> m_clock = std::make_unique<FixedClock>();
    TempFolder m_folder;
    DataLocation m_location;
    SeededRandomSource m_random;
    ManualScheduler m_scheduler;
    StoreKind m_kind;
    Announcer* m_announcer;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<GameNightController> m_controller;
};
