#pragma once

#include "app/AdminWindow.h"
#include "app/AppDelegate.h"
#include "app/AppEnvironment.h"
#include "app/CoordinatorAutoDraw.h"
#include "app/DocumentPrinter.h"
#include "app/FolderReveal.h"
#include "hall/HallWindow.h"
#include "model/Clock.h"
#include "services/SpeechRecogniserModels.h"
#include "views/frame/SheetRegistry.h"
#include "views/look/AdminThemed.h"

#include <QString>

#include <functional>
#include <memory>

class AdminView;
struct ExportPreviewServices;
class Prompts;
class QSettings;
class Scheduler;
class SpeechRecogniser;

// One run of the application as the organiser meets it: the environment, the quit rules, the hall window and
// the admin window with its steps and sheets, wired together. The executable and the end-to-end tests build
// the application through this one class, so both start the same way.
class ApplicationRun final
{
public:
    struct Setup
    {
        // DataLocation::defaultAppSupportFolder() for a real run.
        QString dataFolder;
        // Names the settings domain a release build clears after a development build.
        QString bundleIdentifier;
        // Ends the run once a quit was accepted.
        std::function<void()> quit;
    };

    // Settings, scheduler and prompts outlive the run.
    ApplicationRun(const Setup& setup, QSettings& settings, Scheduler& scheduler, Prompts& prompts);
    ~ApplicationRun();
    Q_DISABLE_COPY_MOVE(ApplicationRun)

    // Shows the admin window; the slow end of start-up follows once its first frame is painted.
    void show();

    AppEnvironment& environment() { return m_environment; }
    AppDelegate& delegate() { return m_delegate; }
    AdminWindow& adminWindow() { return m_window; }
    HallWindow& hallWindow() { return m_hall; }
    const AutoDrawStatus& autoDraw() const { return m_autoDraw; }
    AdminView& adminView() const { return *m_view; }
    AdminThemed& look() { return m_look; }

private:
    // On its display from its first frame, full screen after a run that ended with it so.
    void openHallWindow();
    ExportPreviewServices previewServices();
    void registerSheets();
    // The microphone and the French model, for the dictation of one sheet.
    std::unique_ptr<SpeechRecogniser> makeRecogniser();
    void buildAdminView();

    AppEnvironment m_environment;
    AppDelegate m_delegate;
    CoordinatorAutoDraw m_autoDraw;
    // Hidden at launch and never reopened by itself; closing it closes only that window.
    HallWindow m_hall;
    // Step 1 reads today's date from a clock of its own: it stamps nothing.
    SystemClock m_today;
    // The look and the sheets outlive the window that uses them.
    AdminThemed m_look;
    // One printer set-up for the run, shared by the previews of the window and of the printables sheet.
    DialogDocumentPrinter m_printer;
    DesktopFolderReveal m_folders;
    // The French speech model, loaded once for every dictation of the run; it outlives the sheets.
    SpeechRecogniserModels m_speechModels;
    SheetRegistry m_sheets;
    AdminWindow m_window;
    AdminView* m_view = nullptr;
};
