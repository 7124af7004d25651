/*
 * Runs the application inside a benchmark, over a temporary folder that holds its store, settings
 * and printables. The constructor needs its order: the application object first, then the screen,
 * the data folder with its store, the settings, and last the run that reads them. It ends in
 * settle(), which turns the event loop until a pass brings no more work, so that start-up does not
 * spill into a measure. The accessors all go through the run's environment.
 */
#include "ApplicationStand.h"

#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include <stdexcept>

#include "BenchSupport.h"

namespace
{
// Counts, across the application, the events that paint, lay out or run a queued call.
class PaintWatch final : public QObject
{
public:
    // A filter on the application object sees the events of every object in the main thread, so no
    // widget has to be registered. It needs the application to exist already.
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(PaintWatch)

    int busy = 0;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paints count twice, in paints for the result and in busy for the loop of settle(). The
        // other kinds mean that more work may follow, so they only raise busy; timers and input
        // are left out.
        switch (event->type()) {
        case QEvent::Paint:
            ++paints;
            ++busy;
            break;
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::LayoutRequest:
        case QEvent::PolishRequest:
        case QEvent::MetaCall:
            ++busy;
            break;
        default:
            break;
        }
        // False lets the event go on to its receiver: the watch counts and never swallows.
        return false;
    }
};

// The offscreen platform's own screen is 800 × 800, to which the admin window would be clamped, its columns squeezed:
// the window is measured at 1440 × 900 on a full HD screen, as the tests render it.
void offerFullHdScreen()
{
    // Other platforms keep their own screen, and so does a screen already large enough, which
    // makes a second call harmless. The null test comes before the sizes are read.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || screen == nullptr ||
        (screen->availableSize().width() >= 1920 && screen->availableSize().height() >= 1080)) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    // The offscreen plugin hands out this function by name as an untyped pointer, so the signature
    // declared above must match the plugin's own. Null means the plugin does not offer it.
    auto setConfiguration =
        reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration(QByteArrayLiteral("setConfiguration")));
    if (setConfiguration == nullptr) {
        throw std::runtime_error("the offscreen platform cannot be given a full HD screen");
    }
    const QJsonObject display{{QStringLiteral("name"), QStringLiteral("Portable")},
                              {QStringLiteral("x"), 0},
                              {QStringLiteral("y"), 0},
                              {QStringLiteral("width"), 1920},
                              {QStringLiteral("height"), 1080},
                              {QStringLiteral("logicalDpi"), 96},
                              {QStringLiteral("logicalBaseDpi"), 96},
                              {QStringLiteral("dpr"), 1}};
    setConfiguration(QJsonObject{{QStringLiteral("screens"), QJsonArray{display}}}, native);
    // Lets the events of the screen change be delivered before a window is built on it.
    QCoreApplication::processEvents();
}
} // namespace

ApplicationStand::ApplicationStand(const QString& storeFile)
    : m_folder(QStringLiteral(LUDORA_BENCH_DIR "/run-XXXXXX"))
    , m_settings(m_folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
{
    ensureApplication();
    offerFullHdScreen();
    const QString data = m_folder.filePath(QStringLiteral("data"));
    // QFile::copy creates no folders, so the data folder must exist first. An empty storeFile
    // skips the copy and the run starts without one.
    QDir().mkpath(data);
    if (!storeFile.isEmpty()) {
        if (!QFile::copy(storeFile, data + QStringLiteral("/Falvane.store"))) {
            throw std::runtime_error("the benchmark's store could not be copied: " + storeFile.toStdString());
        }
    }
    // No request leaves the machine; the printables go to the benchmark's folder.
    m_settings.setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
    m_settings.setValue(QStringLiteral("printablesFolderPath"), m_folder.filePath(QStringLiteral("documents")));
    m_run = std::make_unique<ApplicationRun>(ApplicationRun::Setup{data,
                                                                   QStringLiteral("Ludora"),
                                                                   [] {
                                                                   }},
                                             m_settings,
                                             m_scheduler,
                                             m_prompts);
    m_run->adminWindow().resize(1440, 900);
    m_run->show();
    settle();
}

ApplicationStand::~ApplicationStand()
{
    // The run goes first, then settle() delivers the deletions it deferred while the settings,
    // scheduler, prompts and folder it was given still exist.
    m_run.reset();
    settle();
}

GameNightController& ApplicationStand::ctl() const
{
    return m_run->environment().ctl();
}

Interface& ApplicationStand::ui() const
{
    return m_run->environment().interface();
}

StepNavigator& ApplicationStand::navigator() const
{
    return m_run->environment().navigator();
}

QString ApplicationStand::storeFile() const
{
    return m_run->environment().storePath();
}

int ApplicationStand::settle()
{
    const PaintWatch watch;
    int seen = 0;
    // If the first pass raises busy from 0 to 5 and the second leaves it at 5, the loop stops
    // after two. Work that keeps queuing more would keep it turning.
    do {
        seen = watch.busy;
        QApplication::processEvents();
        // processEvents() leaves deferred deletions aside, so they are sent by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (watch.busy != seen);
    return watch.paints;
}
