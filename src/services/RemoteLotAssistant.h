#pragma once

#include "services/AiServiceErrors.h"
#include "services/LotAssistantRecords.h"
#include "services/ServiceResult.h"
#include "services/WebService.h"

#include <functional>

using LotAssistantResult = ServiceResult<LotAssistantReply, RemoteLotAssistantError>;

// The lot assistant of the maker's web service: one request, one proposal.
class RemoteLotAssistant final
{
public:
    explicit RemoteLotAssistant(WebService& web)
        : m_web(web)
    {}

    // `done` runs once from the event loop unless `context` went away first.
    WebCall propose(const LotAssistantRequest& request,
                    QObject* context,
                    std::function<void(const LotAssistantResult&)> done) const;

private:
    WebService& m_web;
};
