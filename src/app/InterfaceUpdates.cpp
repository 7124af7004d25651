/*
 * Turns the result of an update check into what the operator sees. A newer version becomes a
 * confirmation whose button starts the download, and an up-to-date result becomes a notice if it
 * brings a text.
 */
#include "app/Interface.h"
#include "app/UpdateCheck.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"

void Interface::checkForUpdates(bool askedByUser)
{
    const GameNight* night = m_ctl.night();
    const bool lotoRunning = night && night->status() == GameNightStatus::running;
    updateCheck().check(askedByUser, lotoRunning, [this](const UpdateCheck::Outcome& outcome) {
        if (outcome.kind == UpdateCheck::Outcome::Kind::newer) {
            ConfirmationRequest request;
            request.title = QStringLiteral("Nouvelle version disponible");
            request.message = outcome.text;
            request.button = QStringLiteral("Télécharger");
            // Copied for the button's action, which runs after the outcome has gone.
            const PublishedVersion published = *outcome.published;
            request.action = guarded([published](Interface& ui) { ui.updateCheck().openDownload(published); });
            setConfirmation(request);
        } else if (outcome.kind == UpdateCheck::Outcome::Kind::upToDate && !outcome.text.isEmpty()) {
            notify(outcome.text);
        }
    });
}
