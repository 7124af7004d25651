#pragma once

#include "services/LotAssistantRecords.h"

#include <QStringList>
#include <QUuid>

#include <map>

// The French issues of a proposal measured against the request it answers, in the order found: unknown or
// repeated lots, unknown products and quantities below 1, then the products placed beyond their stock (by
// code point of the reference, P10 before P2). Empty when the proposal may be applied. Reads only its
// arguments.
QStringList
validateLotAssistantProposal(const std::vector<LotAssistantProposal::Lot>& proposedLots,
                             const std::map<QString, QUuid>& productIDsByRef,
                             const std::map<QString, QUuid>& prizeIDsByRef,
                             const std::map<QString, qint64>& availableByRef,
                             const std::map<QString, std::vector<LotAssistantRequest::Item>>& sentItemsByRef);
