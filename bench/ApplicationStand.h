#pragma once

#include "app/MessageBoxPrompts.h"
#include "engine/Scheduler.h"
#include "views/ApplicationRun.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class GameNightController;
class Interface;
class StepNavigator;

// The application as the executable builds it, through `ApplicationRun`, over a data folder and settings of the
// benchmark's own: the admin window shown at 1440 × 900 and started up (its voice built) before any measure.
// Nothing is asked during the measures; the real boxes stand by.
class ApplicationStand
{
public:
    // `storeFile`, when given, is copied in as the store the run opens.
    explicit ApplicationStand(const QString& storeFile = QString());
    ~ApplicationStand();
    Q_DISABLE_COPY_MOVE(ApplicationStand)

    ApplicationRun& run() const { return *m_run; }
    GameNightController& ctl() const;
    Interface& ui() const;
    StepNavigator& navigator() const;
    // The store file the run keeps its lotos in.
    QString storeFile() const;

    // Passes of the event loop until one of them paints nothing, lays nothing out and runs no queued call: the
    // windows then show everything asked of them. Returns how many widgets were painted meanwhile.
    static int settle();

private:
    QTemporaryDir m_folder;
    QSettings m_settings;
    TimerScheduler m_scheduler;
    MessageBoxPrompts m_prompts;
    std::unique_ptr<ApplicationRun> m_run;
};
