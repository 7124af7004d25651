#include "app/AdminWindow.h"
#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "app/CrashHandler.h"
#include "app/InstanceLock.h"
#include "app/MessageBoxPrompts.h"
#include "app/TerminationSignal.h"
#include "engine/Scheduler.h"
#include "model/DataLocation.h"
#include "services/ClientIdentification.h"
#include "views/ApplicationRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSessionManager>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstring>

namespace
{
// Silent unless asked for (QT_LOGGING_RULES="ludora.app.info=true"): the launch benchmark and the start-up
// test read when the admin window is shown and when its first frame is painted.
Q_LOGGING_CATEGORY(lcApp, "ludora.app", QtWarningMsg)

// For the launch benchmark, asked apart (QT_LOGGING_RULES="ludora.app.loop.info=true") so that the measures of
// the application at rest leave it out: the longest the event loop went without answering during the first
// seconds after the first frame, read from a timer due every 10 ms.
Q_LOGGING_CATEGORY(lcLoop, "ludora.app.loop", QtWarningMsg)

class EventLoopWatch final : public QObject
{
public:
    explicit EventLoopWatch(QObject* parent)
        : QObject(parent)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &EventLoopWatch::tick);
        m_watching.start();
        m_sinceTick.start();
        m_timer.start(10);
    }

private:
    void tick()
    {
        m_longestGap = std::max(m_longestGap, m_sinceTick.restart());
        if (m_watching.elapsed() >= 5000) {
            m_timer.stop();
            qCInfo(lcLoop) << "event loop longest gap after first frame" << m_longestGap << "ms";
        }
    }

    QTimer m_timer;
    QElapsedTimer m_watching;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGap = 0;
};

QString versionText()
{
    return QStringLiteral("Ludora %1 (%2)").arg(QStringLiteral(LUDORA_VERSION), QStringLiteral(LUDORA_BUILD_NUMBER));
}

void printHelp(QTextStream& out)
{
    out << "Usage: ludora [--version | --help]\n"
           "Prepare and run a loto evening.\n\n"
           "  --version  print the version and exit\n"
           "  --help     print this help and exit\n";
}

// Under Wayland a window cannot be placed on a chosen screen; XWayland can, so the hall window goes where the
// organiser wants it. A platform the user chose stays.
void preferXcbUnderWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

// Another copy uses the data folder: say so and leave without touching anything of it.
int refuseSecondInstance(QApplication& app)
{
    QTextStream(stderr) << InstanceLock::alreadyRunningMessage() << '\n';
    QMessageBox box(QMessageBox::Information, QStringLiteral("Ludora"), InstanceLock::alreadyRunningMessage());
    QObject::connect(&box, &QMessageBox::finished, &app, [] { QCoreApplication::exit(1); });
    box.show();
    app.exec();
    return 1;
}

int run(QApplication& app)
{
    QElapsedTimer launch;
    launch.start();
    const QString dataFolder = DataLocation::defaultAppSupportFolder();
    InstanceLock lock(dataFolder);
    if (!lock.tryLock()) {
        return refuseSecondInstance(app);
    }
    QSettings settings;
    TimerScheduler scheduler;
    MessageBoxPrompts prompts;
    ApplicationRun ludora({dataFolder,
                           QCoreApplication::applicationName(),
                           [] {
                               QCoreApplication::exit(0);
                           }},
                          settings,
                          scheduler,
                          prompts);
    // After the environment has read the previous run's report: the handler starts this run's file afresh.
    installCrashHandler(ludora.environment().crashReportFile(),
                        BuildInfo::current().buildNumber.value_or(QStringLiteral("?")),
                        systemVersion());
    AppDelegate& delegate = ludora.delegate();
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &delegate, &AppDelegate::quitWithoutQuestions);
    // The session's end asks like any quit; while a question is up the logout waits for the organiser.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &delegate, [&delegate](QSessionManager& manager) {
        delegate.requestQuit();
        if (delegate.isAsking()) {
            manager.cancel();
        }
    });
    QObject::connect(
        &ludora.adminWindow(),
        &AdminWindow::shown,
        &app,
        [&launch] { qCInfo(lcApp) << "admin window shown after" << launch.elapsed() << "ms"; },
        Qt::SingleShotConnection);
    QObject::connect(
        &ludora.adminWindow(),
        &AdminWindow::firstFramePainted,
        &app,
        [&launch, &app] {
            qCInfo(lcApp) << "admin window painted after" << launch.elapsed() << "ms";
            if (lcLoop().isInfoEnabled()) {
                new EventLoopWatch(&app);
            }
        },
        Qt::SingleShotConnection);
    ludora.show();
    return app.exec();
}
} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        QTextStream out(stdout);
        if (std::strcmp(argv[i], "--version") == 0) {
            out << versionText() << '\n';
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp(out);
            return 0;
        }
        QTextStream(stderr) << "ludora: unknown option " << argv[i] << '\n';
        printHelp(out);
        return 2;
    }
    preferXcbUnderWayland();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ludora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ludora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUDORA_VERSION));
    // Closing the hall window, or any window, never ends the run; only an accepted quit does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts (file panels, standard buttons) in French, like the rest of the application.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::French, QLocale::France),
                     QStringLiteral("qtbase"),
                     QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    }
    return run(app);
}
