#include "app/AdminWindow.h"
#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "app/CrashHandler.h"
#include "app/DocumentPrinter.h"
#include "app/FolderReveal.h"
#include "app/InstanceLock.h"
#include "app/Interface.h"
#include "app/MessageBoxPrompts.h"
#include "app/TerminationSignal.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/HallWindow.h"
#include "model/DataLocation.h"
#include "services/ClientIdentification.h"
#include "views/documents/ExportPreviewSheet.h"
#include "views/documents/PrintablesSheet.h"
#include "views/frame/AdminTopBar.h"
#include "views/frame/AdminView.h"
#include "views/frame/Banners.h"
#include "views/frame/FrameParts.h"
#include "views/frame/HallMiniature.h"
#include "views/frame/NavigatorSteps.h"
#include "views/frame/SheetRegistry.h"
#include "views/frame/StepsColumn.h"
#include "views/look/AdminThemed.h"
#include "views/night/NightStepView.h"
#include "views/play/PlayActions.h"
#include "views/play/PlayStepView.h"
#include "views/settings/SettingsSheet.h"
#include "views/sheets/AdminPasswordSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QSessionManager>
#include <QSettings>
#include <QTextStream>
#include <QTimeZone>
#include <QTimer>
#include <QTranslator>

#include <cstring>

namespace
{
// Silent unless asked for (QT_LOGGING_RULES="ludora.app.info=true"): the launch benchmark and the start-up
// test read when the admin window is on screen.
Q_LOGGING_CATEGORY(lcApp, "ludora.app", QtWarningMsg)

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
    AppEnvironment environment({dataFolder, false, QCoreApplication::applicationName()}, settings, scheduler, prompts);
    // After the environment has read the previous run's report: the handler starts this run's file afresh.
    installCrashHandler(
        environment.crashReportFile(), BuildInfo::current().buildNumber.value_or(QStringLiteral("?")), systemVersion());
    AppDelegate delegate(prompts, environment.defaults(), [] { QCoreApplication::exit(0); });
    delegate.setTargets(
        {&environment.ctl(), &environment.interface(), &environment.navigator(), [&environment](GameNight& night) {
             return environment.interface().saveEndDocuments(night);
         }});

    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &delegate, &AppDelegate::quitWithoutQuestions);
    // The session's end asks like any quit; while a question is up the logout waits for the organiser.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &delegate, [&delegate](QSessionManager& manager) {
        delegate.requestQuit();
        if (delegate.isAsking()) {
            manager.cancel();
        }
    });

    // Hidden at launch and never reopened by itself; closing it closes only that window.
    HallWindow hall(environment.ctl(), environment.defaults(), nullptr, environment.screens());
    // Step 1 reads today's date from a clock of its own: it stamps nothing.
    SystemClock today;
    // The look and the sheets outlive the window that uses them.
    AdminThemed look(environment.defaults());
    SheetRegistry sheets(look);
    sheets.set(AdminSheet::settings, SettingsSheet::content(look, environment.defaults(), environment.interface()));
    // One printer set-up for the run, shared by the previews of the window and of the printables sheet.
    DialogDocumentPrinter printer;
    DesktopFolderReveal folders;
    const auto preview = ExportPreviewSheet::content(ExportPreviewServices::of(look, environment.interface(), printer));
    sheets.set(AdminSheet::printables,
               PrintablesSheet::content(
                   {look, environment.interface(), environment.navigator(), environment.defaults(), folders, preview}));
    for (const AdminSheet sheet : {AdminSheet::createPassword,
                                   AdminSheet::changePassword,
                                   AdminSheet::adminUnlock,
                                   AdminSheet::lighterProgramUnlock}) {
        sheets.set(sheet, [&look, &environment, purpose = *AdminPasswordSheet::purposeFor(sheet)](QDialog& dialog) {
            return new AdminPasswordSheet(look, environment.interface(), purpose, &dialog);
        });
    }
    AdminWindow window(environment, delegate, hall);
    look.applyTo(window);
    AdminViewParts parts = placeholderParts(look);
    parts.preview = preview;
    parts.steps.night = [&look, &environment, &today] {
        return new NightStepView({look,
                                  environment.ctl(),
                                  environment.interface(),
                                  environment.navigator(),
                                  today,
                                  QTimeZone::systemTimeZone()});
    };
    parts.steps.play = [&look, &environment] {
        // The countdown reads the same wall clock as the coordinator that schedules the automatic draw.
        return new PlayStepView(
            look, environment.ctl(), environment.interface(), coordinatorPlayActions(environment.interface()), [] {
                return QDateTime::currentDateTimeUtc();
            });
    };
    // The banners take over from the window's launch strip, which stays hidden because the window still
    // refreshes it.
    QWidget* launchStrip = window.takeCentralWidget();
    launchStrip->hide();
    parts.openHallWindow = [&hall] {
        if (hall.isMinimized()) {
            hall.showNormal();
        } else {
            hall.show();
        }
    };
    parts.topBar = [&look, &environment] {
        return new AdminTopBar(
            look, environment.ctl(), environment.navigator(), environment.interface(), environment.defaults());
    };
    parts.stepsColumn = [&look, &environment, open = parts.openHallWindow] {
        return new StepsColumn(
            look, environment.ctl(), environment.navigator(), environment.interface(), [&look, &environment, open] {
                return new HallMiniature(look,
                                         environment.ctl(),
                                         environment.defaults(),
                                         environment.screens(),
                                         environment.interface(),
                                         open);
            });
    };
    parts.banners = [&look, &environment](bool degradedStorage) {
        return new Banners(look,
                           environment.ctl(),
                           environment.navigator(),
                           environment.interface(),
                           environment.screens(),
                           degradedStorage);
    };
    parts.closeHallWindow = [&hall] {
        hall.close();
    };
    auto* view = new AdminView({look,
                                environment.interface(),
                                environment.ctl(),
                                environment.screens(),
                                environment.defaults(),
                                sheets,
                                navigatorSteps(environment.navigator())},
                               std::move(parts),
                               environment.degradedStorage());
    launchStrip->setParent(view);
    followNavigator(*view, environment.navigator());
    window.setCentralWidget(view);
    QObject::connect(
        &window,
        &AdminWindow::shown,
        &environment.ctl(),
        [&environment, &launch] {
            qCInfo(lcApp) << "admin window shown after" << launch.elapsed() << "ms";
            // The slow part (the speech engine) waits until the organiser sees the window.
            QTimer::singleShot(0, &environment.ctl(), [&environment] { environment.finishStartUp(); });
        },
        Qt::SingleShotConnection);
    window.show();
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
