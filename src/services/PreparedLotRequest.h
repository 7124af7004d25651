#pragma once

#include "services/LotAssistantRecords.h"

#include <QUuid>

#include <map>

class GameNightController;

// The lot-assistant request of the open loto with the maps that read the answer back. Built fresh for each
// use, never stored.
struct PreparedLotRequest
{
    LotAssistantRequest request{};
    std::map<QString, QUuid> productIDsByRef{};
    std::map<QString, QUuid> prizeIDsByRef{};
    std::map<QString, qint64> availableByRef{};
    // Each lot's items exactly as sent.
    std::map<QString, std::vector<LotAssistantRequest::Item>> sentItemsByRef{};
    // The loto that asked, so that an answer is never applied to another one.
    QUuid nightID{};
};

// Throws the engine's guard errors, LotoError lotoAlreadyStarted once the preparation is over, and
// LotAssistantError nothingToFinalize when there is no usable product, no prize or no prize with an item.
// Changes nothing.
PreparedLotRequest buildLotAssistantRequest(GameNightController& engine);
