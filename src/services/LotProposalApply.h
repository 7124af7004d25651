#pragma once

#include "engine/LotChange.h"
#include "services/LotAssistantRecords.h"

#include <vector>

class GameNightController;
struct PreparedLotRequest;

// Checks the loto (the engine's LotoError cases), then the proposal against the request it answers
// (LotAssistantError rejected with every issue), then writes the lots whose totals changed into the prizes;
// journals and saves. Returns the changes by lot number. Nothing changes when it throws.
std::vector<LotChange> applyLotAssistantProposal(GameNightController& engine,
                                                 const LotAssistantProposal& proposal,
                                                 const PreparedLotRequest& prepared);

// Quantities summed by product reference.
RefTotals lineTotalsByRef(const std::vector<LotAssistantRequest::Item>& items);
