#pragma once

#include "app/ScriptedPrompts.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/WinOverlay.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "support/ScreenRender.h"
#include "support/TestEnvironment.h"
#include "views/ApplicationRun.h"
#include "views/frame/Banners.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

// The application as the executable builds it, over a data folder, a documents folder and settings of the
// test's own, with the panels and boxes answered through scripted prompts. A stand survives restarts: `stop`
// and `start` again reopen the same store file and settings.
class LudoraStand
{
public:
    // A loaded machine under sanitizers may take long over one step; no step of a user takes longer.
    static constexpr int patience = 60000;

    LudoraStand()
        : m_dataFolder(m_ownData.path())
        , m_settingsFile(m_ownSettings.fileName())
    {
        m_ownSettings.settings().setValue(QStringLiteral("printablesFolderPath"), m_ownDocuments.path());
        m_ownSettings.settings().sync();
    }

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
        markApplicationWindow(m_run->adminWindow());
        markApplicationWindow(m_run->hallWindow());
        m_run->show();
        settle();
        activate();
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
    QString settingsFile() const { return m_settingsFile; }
    QString documentsFolder() const { return m_ownDocuments.path(); }

    // A loto starting in an hour, a prize on each of its goals.
    static GameNightController& lotoInAnHour(ApplicationRun& run)
    {
        GameNightController& ctl = run.environment().ctl();
        ctl.createNight(QStringLiteral("Loto d’hiver"),
                        QStringLiteral("Salle des fêtes"),
                        QDateTime::currentDateTime().addSecs(3600),
                        true);
        for (Game* game : ctl.night()->sortedGames()) {
            for (Target* target : game->sortedTargets()) {
                ctl.addPrize(target, QStringLiteral("Jambon"), false);
            }
        }
        ctl.save();
        return ctl;
    }

    // The admin window in front, as the organiser's clicks and keys make it.
    void activate()
    {
        QWidget& window = m_run->adminWindow();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window, patience)) {
            throw std::runtime_error("the admin window never became active");
        }
    }

    // The one shown widget of that name in the admin window, its sheets included: a sheet being dropped or a
    // page being replaced may still hold a hidden namesake until the end of the event.
    template <typename T> T* findShown(const QString& name) const
    {
        T* shown = nullptr;
        for (T* candidate : m_run->adminWindow().findChildren<T*>(name)) {
            if (candidate->isVisible()) {
                if (shown) {
                    throw std::runtime_error("two shown widgets named " + name.toStdString());
                }
                shown = candidate;
            }
        }
        return shown;
    }

    template <typename T> T& find(const QString& name) const
    {
        T* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = findShown<T>(name)) != nullptr; }, patience)) {
            throw std::runtime_error("no shown widget named " + name.toStdString());
        }
        return *found;
    }

    // Every shown widget of that name under `parent`.
    template <typename T> static QList<T*> shownUnder(const QObject& parent, const QString& name)
    {
        QList<T*> shown;
        for (T* candidate : parent.findChildren<T*>(name)) {
            if (candidate->isVisible()) {
                shown << candidate;
            }
        }
        return shown;
    }

    // Clicks the shown, enabled button of that name once it is there.
    void click(const QString& name)
    {
        auto& button = find<QWidget>(name);
        waitFor([&] { return button.isEnabled(); }, name + QStringLiteral(" enabled"));
        QTest::mouseClick(&button, Qt::LeftButton);
        settle();
    }

    // Clicks the shown button named `name` whose text is `text` (the buttons of a message box share a name).
    void clickText(const QString& name, const QString& text)
    {
        QAbstractButton* chosen = nullptr;
        waitFor(
            [&] {
                for (QAbstractButton* button : shownUnder<QAbstractButton>(m_run->adminWindow(), name)) {
                    if (button->text() == text && button->isEnabled()) {
                        chosen = button;
                    }
                }
                return chosen != nullptr;
            },
            QStringLiteral("a button « ") + text + QStringLiteral(" »"));
        QTest::mouseClick(chosen, Qt::LeftButton);
        settle();
    }

    // A command of the window's menus: its menu opened, which brings the items up to date, then a click on
    // the item once it is enabled.
    void trigger(const QString& actionName)
    {
        auto* action = m_run->adminWindow().findChild<QAction*>(actionName);
        if (!action) {
            throw std::runtime_error("no menu item named " + actionName.toStdString());
        }
        waitFor(
            [&] {
                for (QObject* holder : action->associatedObjects()) {
                    if (auto* menu = qobject_cast<QMenu*>(holder)) {
                        emit menu->aboutToShow();
                    }
                }
                return action->isEnabled();
            },
            QStringLiteral("the menu item ") + action->text());
        action->trigger();
        settle();
    }

    // A key pressed and released where the keyboard sends it: the focused widget, else the active window.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(receiver(), key, modifiers);
        settle();
    }

    // The draw button ready again, as the organiser waits for it: the hall shows the last number.
    void waitForDrawReady() const
    {
        waitFor([&] { return !m_run->environment().ctl().drawWaiting(); }, QStringLiteral("the draw button ready"));
    }

    // A key held down: its press, the keyboard's repeats of it, then its release.
    static void hold(Qt::Key key, int repeats)
    {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent first(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(receiver(), &first);
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, text, true);
            QApplication::sendEvent(receiver(), &repeat);
            settle();
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(receiver(), &release);
        settle();
    }

    // Until every entrance and transition of both windows and their sheets has come to rest: the last number's
    // entrance, the verdicts, the win cards coming or going, the intermission's fades, a notice rising, the room
    // of a banner dismissed by a click. A grab in between shows them half way. Animations with no end (a busy
    // indicator) are no transition.
    void waitForRest() const
    {
        const auto atRest = [](const QWidget& window) {
            const QList<QAbstractAnimation*> animations = window.findChildren<QAbstractAnimation*>();
            const QList<WinOverlay*> cards = window.findChildren<WinOverlay*>();
            const QList<Banners*> banners = window.findChildren<Banners*>();
            return std::none_of(banners.begin(),
                                banners.end(),
                                [](const Banners* strips) { return strips->holdsRoomOfAGoneStrip(); }) &&
                   std::none_of(animations.begin(),
                                animations.end(),
                                [](const QAbstractAnimation* animation) {
                                    return animation->state() == QAbstractAnimation::Running &&
                                           animation->totalDuration() >= 0;
                                }) &&
                   std::all_of(cards.begin(), cards.end(), [](const WinOverlay* card) {
                       return card->presence() == 0 || card->presence() == 1;
                   });
        };
        // What the last events queued (a number's entrance is started by a queued call) starts first.
        settle();
        waitFor([&] { return atRest(m_run->hallWindow()) && atRest(m_run->adminWindow()); },
                QStringLiteral("both windows at rest"));
    }

    // Waits, however loaded the machine, for what the user waits for; says what never came.
    static void waitFor(const std::function<bool()>& condition, const QString& what)
    {
        if (!QTest::qWaitFor(condition, patience)) {
            throw std::runtime_error("never came: " + what.toStdString());
        }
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
        settle();
    }

    // Focuses the shown field of that name with a click, empties it and types the text.
    void typeInto(const QString& name, const QString& text)
    {
        auto& field = find<QLineEdit>(name);
        QTest::mouseClick(&field, Qt::LeftButton);
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_Delete);
        type(field, text);
    }

    ScriptedPrompts prompts;
    bool quitAccepted = false;

private:
    static QWidget* receiver()
    {
        const auto keyboardHolder = [] {
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus : QApplication::activeWindow();
        };
        if (QWidget* target = keyboardHolder()) {
            return target;
        }
        // A window manager may leave the keyboard with no window once a sheet closes: the organiser clicks the
        // admin window before pressing the key.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("adminWindow") && top->isVisible()) {
                top->activateWindow();
                QApplication::setActiveWindow(top);
                if (QTest::qWaitForWindowActive(top, patience)) {
                    break;
                }
            }
        }
        if (QWidget* target = keyboardHolder()) {
            return target;
        }
        throw std::runtime_error("no window takes the keyboard");
    }

    TempFolder m_ownData;
    TempFolder m_ownDocuments;
    TestSettings m_ownSettings;
    QString m_dataFolder;
    QString m_settingsFile;
    TimerScheduler m_scheduler;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<ApplicationRun> m_run;
};
