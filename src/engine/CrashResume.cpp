// The trace of an unexpected quit: every change was saved as it happened, so play simply goes on; the
// journal and telemetry say that the evening was interrupted.

#include "engine/GameNightController.h"
#include "model/GameNight.h"

bool GameNightController::resumeAfterCrash()
{
    // Nothing was drawn yet, or the evening is over: there is nothing to resume.
    if (!m_night || m_night->status() == GameNightStatus::closed || !hasAnyDraw()) {
        return false;
    }
    appendLog(LogEventKind::program,
              QStringLiteral("Reprise après une fermeture inattendue de l’app : le loto continue là où il en était"));
    save();
    report(QStringLiteral("reprise_apres_plantage"), {});
    return true;
}
