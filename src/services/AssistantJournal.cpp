/*
 * Adds one line to the current night's log, then saves, in that order so the save can include it.
 */
#include "services/AssistantJournal.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"

void journalAssistantLine(GameNightController& engine, const QString& text)
{
    const GameNight* night = engine.night();
    if (!night || night->status() == GameNightStatus::closed) {
        return;
    }
    engine.appendLog(LogEventKind::program, text);
    engine.save();
}
