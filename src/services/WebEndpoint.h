#pragma once

#include <QString>

#include <chrono>

// Every address of the maker's web service that this program uses, in one table (WebEndpoint.cpp).
enum class WebEndpoint
{
    lotAssistant,
    productDictation,
    logoSearch,
    telemetry,
    feedback,
    updateInfo,
    // The download page, opened in the user's browser rather than fetched.
    downloadPage
};

enum class WebMethod
{
    post,
    get,
    openInBrowser
};

struct WebEndpointSpec
{
    QString path;
    WebMethod method;
    // How long an exchange may take from its start, however its bytes arrive; none for the browser page.
    std::chrono::milliseconds timeout;
};

const WebEndpointSpec& webEndpointSpec(WebEndpoint endpoint);
