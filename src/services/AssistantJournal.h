#pragma once

class GameNightController;
class QString;

// Writes an assistant's summary line (kind "program") into the open loto and saves; a closed loto, or no
// loto at all, gets nothing.
void journalAssistantLine(GameNightController& engine, const QString& text);
