/*
 * Takes a quit through a chain of callbacks that ends in one TerminateReply. terminateReply() asks
 * about a running game, afterGameQuestion() writes the end documents and asks again if that fails,
 * closedLotoRule() prepares the step for the next start, and finish() records the normal end
 * before calling the terminate closure. An answer may come late, so m_asking marks an open
 * question and the prompt callbacks hold the delegate by a guarded pointer.
 */
#include "app/AppDelegate.h"

#include "app/Interface.h"
#include "app/Prompts.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"

#include <QSettings>

namespace
{
Alert gameInProgressAlert(const GameNightController& ctl)
{
    const Game* game = ctl.currentGame();
    const QString label = game ? game->label() : QStringLiteral("Partie");
    // The word stays plural whatever the count.
    const QString drawn = QString::number(ctl.drawnNumbers().size());
    // A rehearsal is wiped when play resumes: promising the same game back would be false.
    const QString kept =
        ctl.rehearsalRunning()
            ? QStringLiteral(" numéros sortis. C’est une répétition : elle ne sera pas conservée, et le loto reprendra "
                             "au début à la relance.")
            : QStringLiteral(" numéros sortis. Tout est enregistré : à la relance, vous retrouverez la même partie, la "
                             "même grille et le même journal.");
    // The button order matters: terminateReply() takes answer 1, "Quitter", as consent and any
    // other as a cancel.
    return {QStringLiteral("Une partie est en cours"),
            label + QStringLiteral(", ") + drawn + kept,
            {QStringLiteral("Continuer la partie"), QStringLiteral("Quitter")},
            0,
            1};
}

Alert documentsFailedAlert()
{
    return {QStringLiteral("Les documents du loto n’ont pas été enregistrés"),
            QStringLiteral("Le récapitulatif et le journal n’ont pas pu être enregistrés dans le dossier du loto. "
                           "Le loto reste dans l’application."),
            {QStringLiteral("Annuler"), QStringLiteral("Quitter quand même")},
            0,
            std::nullopt};
}
} // namespace

AppDelegate::AppDelegate(Prompts& prompts, UserDefaults& defaults, std::function<void()> terminate, QObject* parent)
    : QObject(parent)
    , m_prompts(prompts)
    , m_defaults(defaults)
    , m_terminate(std::move(terminate))
{}

void AppDelegate::requestQuit()
{
    if (m_asking) {
        return;
    }
    terminateReply([this](TerminateReply reply) { finish(reply); });
}

void AppDelegate::quitWithoutQuestions()
{
    GameNightController* ctl = m_targets.ctl;
    GameNight* night = ctl ? ctl->night() : nullptr;
    // The result is dropped: no question may be asked here, so a failed write does not hold up the
    // end.
    if (night && m_targets.interface && m_targets.saveEndDocuments) {
        m_targets.saveEndDocuments(*night);
    }
    finish(closedLotoRule(night));
}

void AppDelegate::terminateReply(std::function<void(TerminateReply)> reply)
{
    GameNightController* ctl = m_targets.ctl;
    if (!ctl) {
        reply(TerminateReply::terminateNow);
        return;
    }
    if (!ctl->gameInProgress()) {
        afterGameQuestion(reply);
        return;
    }
    // Set before ask(): if the answer came within that call, setting it afterwards would leave
    // requestQuit() ignoring every later quit.
    m_asking = true;
    m_prompts.ask(gameInProgressAlert(*ctl), [self = QPointer<AppDelegate>(this), reply](int chosen) {
        if (!self) {
            return;
        }
        self->m_asking = false;
        if (chosen != 1) {
            reply(TerminateReply::cancel);
            return;
        }
        self->afterGameQuestion(reply);
    });
}

void AppDelegate::afterGameQuestion(const std::function<void(TerminateReply)>& reply)
{
    GameNightController* ctl = m_targets.ctl;
    GameNight* night = ctl ? ctl->night() : nullptr;
    // Nothing to write counts as saved. The closure runs only when a night, a coordinator and the
    // closure itself are all present.
    const bool saved =
        !night || !m_targets.interface || !m_targets.saveEndDocuments || m_targets.saveEndDocuments(*night);
    if (saved) {
        reply(closedLotoRule(night));
        return;
    }
    m_asking = true;
    m_prompts.ask(documentsFailedAlert(), [self = QPointer<AppDelegate>(this), reply](int chosen) {
        if (!self) {
            return;
        }
        self->m_asking = false;
        if (chosen != 1) {
            // The error text stays on the admin window.
            reply(TerminateReply::cancel);
            return;
        }
        // Read again rather than captured, since the engine or its night may have changed or gone
        // while the question was up.
        GameNightController* engine = self->m_targets.ctl;
        reply(self->closedLotoRule(engine ? engine->night() : nullptr));
    });
}

// Never refuses the quit: its effect is to move the navigator, for a closed loto outside presenter
// mode.
AppDelegate::TerminateReply AppDelegate::closedLotoRule(GameNight* night)
{
    if (!night || night->status() != GameNightStatus::closed) {
        return TerminateReply::terminateNow;
    }
    const Interface* coordinator = m_targets.interface;
    if (coordinator && coordinator->presenterMode()) {
        return TerminateReply::terminateNow;
    }
    // The next start opens where a new loto begins, not on the end step of the closed one.
    if (StepNavigator* navigator = m_targets.navigator) {
        navigator->show(GameNightStep::night);
    }
    return TerminateReply::terminateNow;
}

void AppDelegate::finish(TerminateReply reply)
{
    if (reply == TerminateReply::cancel) {
        return;
    }
    // The mark is written before the event loop is told to end. A cancelled quit returns above and
    // leaves the session marked as it was.
    applicationWillTerminate();
    m_terminate();
}

void AppDelegate::applicationWillTerminate()
{
    m_defaults.setValue(QStringLiteral("sessionOpen"), false);
    // The process may end right after: the mark must be on disk.
    m_defaults.settings().sync();
}
