#pragma once

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// What the store and play benchmarks share: an application for queued calls, store files on a real disk,
// and the bare commit they are measured against.

// The one application object of the benchmarks, which their library's main does not make: the store's queued
// calls (the release of deleted records), fonts and painting need it. A GUI application, offscreen unless
// QT_QPA_PLATFORM says otherwise; it lives until the process ends.
void ensureApplication();

// A path under the build folder, with no store file or companion left from an earlier run. Files live on a
// real disk: a tmpfs would make every sync free.
QString freshPath(const QString& name);

// The floor: one row committed on its own, with the store's pragmas.
class BareCommit
{
public:
    explicit BareCommit(const QString& path);
    void commit();

private:
    SQLite::Database m_database;
    std::unique_ptr<SQLite::Statement> m_insert;
    int64_t m_rows = 0;
};

// Times `drawAndSave` once per iteration against a commit of `bare` run in turn on the same disk, and gives
// the counters "drawAndSave_us", "bareCommit_us" and their "ratio". `between` runs outside both measures.
void measureAgainstBareCommit(benchmark::State& state,
                              BareCommit& bare,
                              const std::function<void()>& drawAndSave,
                              const std::function<void()>& between = {});
