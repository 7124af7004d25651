#include "app/AppEnvironment.h"

#include "app/CrashReports.h"
#include "app/HallSample.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "app/Telemetry.h"
#include "engine/GameNightController.h"
#include "hall/AudioSinkChime.h"
#include "hall/HallAnnouncer.h"
#include "hall/TextToSpeechOutput.h"
#include "model/DataOrigin.h"
#include "model/GameNight.h"
#include "model/Store.h"
#include "model/StoreError.h"
#include "services/WebService.h"

#include <QDateTime>
#include <QSettings>
#include <QTextStream>

namespace
{
// Start-up's two diagnostics go to standard output.
void printLine(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}
} // namespace

std::unique_ptr<SpeechOutput> makeSystemSpeech()
{
    return std::make_unique<TextToSpeechOutput>();
}

void markFirstLaunch(UserDefaults& defaults)
{
    const QString key = QStringLiteral("demoEntryFirstLaunch");
    if (!defaults.contains(key)) {
        defaults.setValue(key, QDateTime::currentDateTimeUtc());
    }
}

AppEnvironment::AppEnvironment(const Options& options, QSettings& settings, Scheduler& scheduler, Prompts& prompts)
    : m_testRun(options.testRun)
    , m_makeSpeech(options.makeSpeech)
    , m_defaults(settings)
    , m_location(options.dataFolder)
    , m_screens(scheduler)
{
    if (!m_testRun) {
        m_location.appSupportFolder();
        if (checkDataOrigin(isDevelopmentBuild, m_location, settings, options.bundleIdentifier)) {
            printLine(QStringLiteral("Development data removed: ") + m_location.appSupportFolder());
        }
    }
    openStore();
    // A test run has no announcer: the engine stays silent. Otherwise the chime sounds from the start and
    // the voice joins once finishStartUp() has built it.
    if (!m_testRun) {
        m_announcer = std::make_unique<HallAnnouncer>(scheduler, std::make_unique<AudioSinkChime>());
    }
    m_ctl = std::make_unique<GameNightController>(m_store->context(), m_location, m_random, m_announcer.get());
    m_ctl->setScheduler(&scheduler);
    // Read at every draw, so the settings sheet decides the hall's hold from the next number on.
    m_ctl->setHallRevealPreference(
        [this] { return m_defaults.boolValue(QStringLiteral("hallRevealsNumberAfterVoice")); });
    m_interface = std::make_unique<Interface>(*m_ctl, m_screens, m_defaults, scheduler, prompts);
    // Written through at once: a run killed with the hall full screen finds it so at the next start.
    QObject::connect(&m_screens, &ScreenManager::fullScreenChanged, &m_screens, [this](bool fullScreen) {
        m_defaults.setValue(QStringLiteral("hallFullScreen"), fullScreen);
        m_defaults.settings().sync();
    });
    m_navigator = std::make_unique<StepNavigator>(*m_ctl, m_defaults);
    m_hallSamples = std::make_unique<HallSampleSlot>([this, &scheduler] {
        return HallSample::build(
            {[this] { return Store::openMemory(m_clock); }, m_location, m_random, m_screens, m_defaults, scheduler});
    });
    // In admin mode, numbers drawn before the real start of a loto are a rehearsal.
    m_ctl->setRehearsalInAdminMode(true);
    // Every number reaches the hall before the next one can be drawn.
    m_ctl->setDrawPacing(true);
    m_firstLaunch = !m_defaults.contains(QStringLiteral("demoEntryFirstLaunch"));
    markFirstLaunch(m_defaults);
    // The engine is owned here and its callbacks are cleared before it goes, so they never outlive this.
    m_ctl->setDidChange([this] { refreshSessionState(); });
    refreshSessionState();
    if (m_testRun) {
        return;
    }
    m_interface->installKeyMonitor();
    m_interface->createDefaultDocumentsRoot();
    startTelemetry();
    resumeAfterUnexpectedEnd();
}

AppEnvironment::~AppEnvironment()
{
    m_ctl->setDidChange({});
    m_ctl->setReport({});
    m_ctl->setHallRevealPreference({});
    m_hallSamples.reset();
    m_navigator.reset();
    m_interface.reset();
    m_ctl.reset();
}

void AppEnvironment::openStore()
{
    if (m_testRun) {
        m_store = Store::openMemory(m_clock);
        return;
    }
    try {
        m_store = Store::openFile(m_location.storeFile(), m_clock);
    } catch (const StoreError& error) {
        // The file is left exactly as it is, for a later run; this run keeps nothing of its lotos.
        printLine(QStringLiteral("Local store unreadable, falling back to memory: ") + error.message());
        m_degradedStorage = true;
        // Without even a memory store there is nothing to run on: the exception ends the program.
        m_store = Store::openMemory(m_clock);
    }
}

QString AppEnvironment::storePath() const
{
    return m_testRun ? QString() : m_location.storeFile();
}

void AppEnvironment::startTelemetry()
{
    const QString folder = m_location.appSupportFolder();
    m_web = std::make_unique<WebService>(m_defaults);
    m_telemetry = std::make_unique<Telemetry>(folder + QStringLiteral("/telemetry-queue.json"), m_defaults, *m_web);
    m_telemetry->loadQueue();
    m_interface->setTelemetry(m_telemetry.get());
    m_ctl->setReport([this](const QString& event, const TelemetryValues& values) {
        if (m_telemetry->isEnabled()) {
            m_telemetry->enqueue(makeTelemetryEvent(event, m_clock.now(), values));
        }
    });
    m_telemetry->startMonitoring();
    m_telemetry->recordFirstLaunch(m_firstLaunch, m_clock.now());
    // The report the previous run's crash left, if any; the process installs this run's handler afterwards.
    queuePreviousCrash(crashReportFile(), *m_telemetry);
}

QString AppEnvironment::crashReportFile() const
{
    return m_location.appSupportFolder() + QStringLiteral("/crash-report.txt");
}

void AppEnvironment::resumeAfterUnexpectedEnd()
{
    const QString key = QStringLiteral("sessionOpen");
    const bool previousRunOpen = m_defaults.boolValue(key);
    m_defaults.setValue(key, true);
    m_defaults.settings().sync();
    if (previousRunOpen && m_ctl->resumeAfterCrash()) {
        m_interface->setUnexpectedRestart(true);
    }
}

void AppEnvironment::finishStartUp()
{
    if (m_announcer && m_makeSpeech) {
        m_announcer->setSpeech(m_makeSpeech());
        m_makeSpeech = nullptr;
    }
}

void AppEnvironment::refreshSessionState()
{
    const GameNight* night = m_ctl->night();
    m_sleepGuard.setHeld(night && night->status() != GameNightStatus::closed);
    const std::optional<QString> wanted = night ? night->publicScreenName() : std::nullopt;
    if (m_screens.preference() != wanted) {
        m_screens.setPreference(wanted);
        m_screens.placePublicWindow();
    }
}
