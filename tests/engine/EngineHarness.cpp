/*
 * Builds the controller, store and clock that the engine tests play on, and rebuilds them to
 * imitate a restart of the program. The controller works on the store's context and the store is
 * opened with the clock, so they are made in the order clock, store, controller and released in
 * the reverse order. Every new controller passes through makeController, which gives it the same
 * settings and the same list of reports.
 */
#include "EngineHarness.h"

#include "engine/LotoError.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "support/FixtureLoto.h"

#include <algorithm>

EngineHarness::EngineHarness(StoreKind kind, Announcer* announcer)
    : m_location(m_folder.filePath(QStringLiteral("Falvane")))
    , m_kind(kind)
    , m_announcer(announcer)
{
    m_store =
        m_kind == StoreKind::file ? Store::openFile(m_location.storeFile(), *m_clock) : Store::openMemory(*m_clock);
    makeController();
}

EngineHarness::~EngineHarness()
{
    m_controller.reset();
    m_store.reset();
}

void EngineHarness::makeController()
{
    m_controller = std::make_unique<GameNightController>(m_store->context(), m_location, m_random, m_announcer);
    m_controller->setScheduler(&m_scheduler);
    m_controller->setRehearsalInAdminMode(true);
    m_controller->setPreparationLocked(true);
    m_controller->setReport([this](const QString& event, const TelemetryValues& values) {
        reports.push_back({event, values});
    });
}

// A memory store is kept, as reopening it would lose its records; only the controller is new. The
// reports of the previous run stay in the list.
void EngineHarness::restart()
{
    m_controller.reset();
    if (m_kind == StoreKind::file) {
        m_store.reset();
        m_store = Store::openFile(m_location.storeFile(), *m_clock);
    }
    makeController();
}

void EngineHarness::restartWithClockAt(const QDateTime& wallTime)
{
    Q_ASSERT(m_kind == StoreKind::file);
    m_controller.reset();
    m_store.reset();
    // The old clock is destroyed here, so the store opened with it must already be closed.
    m_clock = std::make_unique<FixedClock>(wallTime);
    m_store = Store::openFile(m_location.storeFile(), *m_clock);
    makeController();
}

void EngineHarness::writePastLotos(int count)
{
    for (int i = 0; i < count; ++i) {
        FixtureLoto past = makeFixtureLoto(context());
        past.night->setTitle(QStringLiteral("Loto passé %1").arg(i + 1));
        past.night->setStatusRaw(QStringLiteral("closed"));
    }
    m_controller->save();
}

int EngineHarness::lotosReadIn()
{
    const std::vector<GameNight*> nights = context().fetch<GameNight>();
    return static_cast<int>(
        std::count_if(nights.begin(), nights.end(), [](const GameNight* night) { return night->recordsLoaded(); }));
}

GameNight* EngineHarness::makeNight(int games)
{
    const QString title = QStringLiteral("Loto d’hiver");
    QDateTime date(QDate(2026, 12, 19), QTime(20, 0), Qt::UTC);
    // Two lotos of one title, day and time would share a documents folder: a further one is a week later.
    for (;;) {
        try {
            // Throws when another loto has the same folder; the date then moves on a week and is
            // tried again.
            m_controller->requireOwnDocumentsFolder(title, date, nullptr);
            break;
        } catch (const LotoError&) {
            date = date.addDays(7);
        }
    }
    GameNight* night = m_controller->createNight(title, QStringLiteral("Salle polyvalente"), date, true);
    // Starts at 2 because the new night already has its first game: makeNight(5) inserts games 2
    // to 5.
    for (int number = 2; number <= games; ++number) {
        m_controller->insertGame(number, GameFormat::classic, nullptr);
    }
    m_controller->save();
    return night;
}
