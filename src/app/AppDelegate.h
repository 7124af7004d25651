#pragma once

#include "app/StepNavigator.h"

#include <QObject>
#include <QPointer>

#include <functional>

class GameNight;
class GameNightController;
class Interface;
class Prompts;
class UserDefaults;

// Decides what quitting does: every quit (menu, shortcut, the admin window's close button, the session's
// end) asks here. A quit during a game is confirmed, the open loto's end documents are written first, and a
// normal end is recorded in "sessionOpen" so that the next start-up can tell an unexpected one.
class AppDelegate final : public QObject
{
    Q_OBJECT

public:
    enum class TerminateReply
    {
        terminateNow,
        cancel
    };

    // What the quit rules reach, none of it kept alive: the engine, the coordinator and the step navigator
    // are watched, and the end documents are a closure that guards its own target.
    struct Targets
    {
        QPointer<GameNightController> ctl;
        QPointer<Interface> interface;
        QPointer<StepNavigator> navigator;
        // Writes the loto's end documents; false after a failure, the coordinator then showing why. Absent:
        // there is nothing to write.
        std::function<bool(GameNight&)> saveEndDocuments;
    };

    // `terminate` ends the event loop once a quit is accepted.
    AppDelegate(Prompts& prompts, UserDefaults& defaults, std::function<void()> terminate, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AppDelegate)

    void setTargets(Targets targets) { m_targets = std::move(targets); }

    // Runs the quit rules and ends the run when they allow it; a quit asked while a question is up is ignored.
    void requestQuit();
    // The end asked by the system (SIGTERM): the documents and the night-step rule, without any question.
    void quitWithoutQuestions();
    // Runs the quit rules; `reply` gets the answer, at once or once the user answered.
    void terminateReply(std::function<void(TerminateReply)> reply);
    // The mark of a normal end.
    void applicationWillTerminate();

    bool isAsking() const { return m_asking; }

private:
    void afterGameQuestion(const std::function<void(TerminateReply)>& reply);
    TerminateReply closedLotoRule(GameNight* night);
    void finish(TerminateReply reply);

    Prompts& m_prompts;
    UserDefaults& m_defaults;
    std::function<void()> m_terminate;
    Targets m_targets;
    bool m_asking = false;
};
