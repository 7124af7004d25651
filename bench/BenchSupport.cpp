/*
 * Gives the benchmarks their application object, clean store paths and a yardstick for the cost of
 * saving. BareCommit keeps one open database and commits a single row per call;
 * measureAgainstBareCommit alternates it with the measured work, so both meet the same state of
 * the disk.
 */
#include "BenchSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

namespace
{
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

QString benchFolder()
{
    // Made at the first call, shared by every path of the process and removed with its content at
    // exit.
    static QTemporaryDir folder(QStringLiteral(LUDORA_BENCH_DIR "/store-XXXXXX"));
    return folder.path();
}
} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance()) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps a reference to argc and uses argv as long as it lives, so these must be
    // static.
    static int argc = 1;
    static char name[] = "ludora_bench";
    static char* argv[] = {name, nullptr};
    // A widget application: the frame's benchmark builds admin views.
    new QApplication(argc, argv);
}

QString freshPath(const QString& name)
{
    const QString path = benchFolder() + u'/' + name;
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(path + suffix);
    }
    return path;
}

BareCommit::BareCommit(const QString& path)
    : m_database(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
{
    m_database.exec("PRAGMA journal_mode = WAL");
    m_database.exec("PRAGMA synchronous = FULL");
    // Fails if the table exists, so the path must be fresh. The insert is prepared afterwards
    // because SQLite checks the table at that point.
    m_database.exec("CREATE TABLE t (x INTEGER)");
    m_insert = std::make_unique<SQLite::Statement>(m_database, "INSERT INTO t VALUES (?)");
}

void BareCommit::commit()
{
    SQLite::Transaction transaction(m_database);
    // A statement that has run must be reset before SQLite accepts a new binding.
    m_insert->reset();
    m_insert->bind(1, static_cast<int64_t>(++m_rows));
    m_insert->exec();
    transaction.commit();
}

void measureAgainstBareCommit(benchmark::State& state,
                              BareCommit& bare,
                              const std::function<void()>& drawAndSave,
                              const std::function<void()>& between)
{
    double drawSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        drawSeconds += secondsOf(drawAndSave);
        state.PauseTiming();
        if (between) {
            between();
        }
        bareSeconds += secondsOf([&] { bare.commit(); });
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    // With 100 iterations, 0.05 s of draws and 0.02 s of bare commits give 500 µs, 200 µs and a
    // ratio of 2.5.
    state.counters["drawAndSave_us"] = drawSeconds / iterations * 1e6;
    state.counters["bareCommit_us"] = bareSeconds / iterations * 1e6;
    state.counters["ratio"] = drawSeconds / bareSeconds;
}
