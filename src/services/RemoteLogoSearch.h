#pragma once

#include "services/AiServiceErrors.h"
#include "services/LogoSearchRecords.h"
#include "services/ServiceResult.h"
#include "services/WebService.h"

#include <functional>

using LogoSearchResult = ServiceResult<LogoSearchAnswer, LogoSearchError>;

// The logo search of the maker's web service. The logos come back as received; the service filters them.
class RemoteLogoSearch final
{
public:
    explicit RemoteLogoSearch(WebService& web)
        : m_web(web)
    {}

    // `done` runs once from the event loop unless `context` went away first.
    WebCall
    search(const LogoSearchRequest& request, QObject* context, std::function<void(const LogoSearchResult&)> done) const;

private:
    WebService& m_web;
};
