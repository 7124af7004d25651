#pragma once

#include "app/ScriptedPrompts.h"
#include "engine/Scheduler.h"
#include "support/TestEnvironment.h"
#include "views/ApplicationRun.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include <memory>

// The application as the executable builds it, over a data folder and settings of the test's own, with the
// panels and boxes answered through scripted prompts. A stand survives restarts: `quit` and `start` again
// reopen the same store file and settings.
class LudoraStand
{
public:
    LudoraStand()
        : m_dataFolder(m_ownData.path())
        , m_settingsFile(m_ownSettings.fileName())
    {}

    // Over a data folder and settings file another process used.
    LudoraStand(const QString& dataFolder, const QString& settingsFile)
        : m_dataFolder(dataFolder)
        , m_settingsFile(settingsFile)
    {}

    ~LudoraStand() { stop(); }

    ApplicationRun& start()
    {
        m_settings = std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
        if (!m_settings->contains(QStringLiteral("webServiceAddress"))) {
            m_settings->setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        }
        quitAccepted = false;
        m_run = std::make_unique<ApplicationRun>(ApplicationRun::Setup{m_dataFolder,
                                                                       QStringLiteral("Ludora"),
                                                                       [this] {
                                                                           quitAccepted = true;
                                                                       }},
                                                 *m_settings,
                                                 m_scheduler,
                                                 prompts);
        m_run->show();
        settle();
        return *m_run;
    }

    // The end of the process, once a quit was accepted.
    void stop()
    {
        m_run.reset();
        if (m_settings) {
            m_settings->sync();
            m_settings.reset();
        }
        settle();
    }

    ApplicationRun& run() { return *m_run; }
    QString dataFolder() const { return m_dataFolder; }

    template <typename T> T& find(const QString& name) const
    {
        T* found = m_run->adminWindow().findChild<T*>(name);
        if (!found) {
            throw std::runtime_error("no widget named " + name.toStdString());
        }
        return *found;
    }

    static void settle(int ms = 0)
    {
        if (ms > 0) {
            QTest::qWait(ms);
        }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // One key press per character, accented letters included, as a keyboard would type them.
    static void type(QWidget& field, const QString& text)
    {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    ScriptedPrompts prompts;
    bool quitAccepted = false;

private:
    TempFolder m_ownData;
    TestSettings m_ownSettings;
    QString m_dataFolder;
    QString m_settingsFile;
    TimerScheduler m_scheduler;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<ApplicationRun> m_run;
};
