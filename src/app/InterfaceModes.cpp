// Presenter and admin modes, the automatic presenter mode of the play step, the real-start sheet's choices and
// the admin password as the coordinator sets it.

#include "app/AdminPassword.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/UserDefaults.h"

namespace
{
const QString presenterModeKey = QStringLiteral("presenterMode");
} // namespace

void Interface::setPresenterMode(bool on)
{
    m_automaticPresenter = false;
    // A notice about the mode being left would now say the opposite of what the window shows.
    if (m_presenterMode != on) {
        dismissNotice();
    }
    assign(m_presenterMode, on, &Interface::presenterModeChanged);
    m_ctl.setPreparationLocked(on);
    m_defaults.setValue(presenterModeKey, on);
    if (on && m_activeSheet == AdminSheet::settings) {
        setActiveSheet(std::nullopt);
    }
    m_ctl.appendLog(LogEventKind::settings, on ? QStringLiteral("Mode présentateur") : QStringLiteral("Mode admin"));
    m_ctl.save();
}

void Interface::requestPresenterMode()
{
    if (!m_ctl.rehearsalRunning()) {
        setPresenterMode(true);
        notify(QStringLiteral("Mode présentateur : la préparation du loto est en lecture seule."));
        return;
    }
    ConfirmationRequest request;
    request.title = QStringLiteral("Passer en mode présentateur ?");
    request.message =
        QStringLiteral("La répétition est effacée : numéros tirés, gagnants et entractes. Le loto revient "
                       "au début (partie 1, écran d’accueil). La préparation est conservée.");
    request.button = QStringLiteral("Passer en mode présentateur");
    request.action = guarded([](Interface& ui) { ui.rehearsalResetConfirmed(); });
    setConfirmation(request);
}

void Interface::wipeRehearsal()
{
    performStoppingAutoDraw([this] { m_ctl.endRehearsal(); });
}

void Interface::rehearsalResetConfirmed()
{
    wipeRehearsal();
    // The switch happens even when the wipe was refused.
    setPresenterMode(true);
    notify(QStringLiteral("Répétition effacée, loto remis au début. Mode présentateur : le premier numéro démarre le "
                          "loto."));
}

void Interface::autoEnterPresenterMode()
{
    if (!m_ctl.rehearsalInAdminMode() || !m_ctl.realLotoPlayable() || m_presenterMode) {
        return;
    }
    if (m_ctl.rehearsalRunning()) {
        wipeRehearsal();
    }
    setPresenterMode(true);
    m_automaticPresenter = true;
    // An automatic presenter mode is not restored at the next launch.
    m_defaults.setValue(presenterModeKey, false);
    notify(m_ctl.realLotoStarted()
               ? QStringLiteral("Mode présentateur : le loto continue.")
               : QStringLiteral("Mode présentateur : le premier numéro démarre le vrai loto. Pour un test fictif, "
                                "passez en mode admin avant le premier numéro."));
}

void Interface::autoLeavePresenterMode()
{
    if (m_ctl.rehearsalRunning()) {
        wipeRehearsal();
        notify(QStringLiteral("Répétition effacée : la préparation peut être modifiée."));
    }
    // After the real start an automatic presenter mode stays on.
    if (m_automaticPresenter && m_presenterMode && !m_ctl.realLotoStarted()) {
        setPresenterMode(false);
        notify(QStringLiteral("Mode admin : la préparation peut être modifiée."));
    }
}

void Interface::startRealLoto()
{
    setActiveSheet(std::nullopt);
    performReturning([this] { return m_ctl.advanceGame(false); });
}

void Interface::rehearseFirst()
{
    setRehearsalAfterUnlock(true);
    if (m_hasAdminPassword) {
        // A successful unlock goes on with continueAfterUnlock(); leaving the sheet drops the request.
        setActiveSheet(AdminSheet::adminUnlock);
        return;
    }
    setActiveSheet(std::nullopt);
    setPresenterMode(false);
    continueAfterUnlock();
}

void Interface::continueAfterUnlock()
{
    if (!m_rehearsalAfterUnlock) {
        return;
    }
    setRehearsalAfterUnlock(false);
    // Ending the welcome screen in admin mode makes the next number the rehearsal's first.
    if (m_ctl.showsWelcome()) {
        performReturning([this] { return m_ctl.advanceGame(false); });
    }
}

bool Interface::setAdminPassword(const QString& newPassword, const std::optional<QString>& current)
{
    if (newPassword.isEmpty()) {
        return false;
    }
    AdminPassword store(m_defaults);
    if (m_hasAdminPassword && !store.verify(current.value_or(QString()))) {
        return false;
    }
    store.set(newPassword);
    assign(m_hasAdminPassword, true, &Interface::hasAdminPasswordChanged);
    m_ctl.appendLog(LogEventKind::settings,
                    QStringLiteral("Mot de passe administrateur ") +
                        (current ? QStringLiteral("modifié") : QStringLiteral("créé")));
    m_ctl.save();
    return true;
}

bool Interface::verifyAdminPassword(const QString& password) const
{
    return AdminPassword(m_defaults).verify(password);
}
