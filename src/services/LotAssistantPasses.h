#pragma once

#include <QString>

class GameNightController;

// 20 less the passes the open loto used, never below 0; 20 without a loto.
qint64 lotAssistantPassesLeft(const GameNightController& engine);
// Whether the request that would be sent now is the one of the last pass, as sent or as the assistant left
// the lots. Never fails: without a loto, without a pass or when no request can be built, false.
bool isLotAssistantRequestPassed(GameNightController& engine);
// Counts one pass and remembers the request as sent and the request of the lots as they are now; saves.
void recordLotAssistantPass(GameNightController& engine, const QString& sentFingerprint);
