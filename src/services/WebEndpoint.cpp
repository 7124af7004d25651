/*
 * Gives each endpoint its path, method and time-out from one constant table, built on the first
 * lookup and searched row by row. The reference returned points into that table, so it stays valid
 * until the program exits.
 */
#include "services/WebEndpoint.h"

#include <QtGlobal>

#include <array>
#include <utility>

using namespace std::chrono_literals;

namespace
{
const std::array<std::pair<WebEndpoint, WebEndpointSpec>, 7>& endpointTable()
{
    static const std::array<std::pair<WebEndpoint, WebEndpointSpec>, 7> table{{
        {WebEndpoint::lotAssistant, {QStringLiteral("/api/lot-assistant"), WebMethod::post, 180s}},
        {WebEndpoint::productDictation, {QStringLiteral("/api/product-dictation"), WebMethod::post, 90s}},
        {WebEndpoint::logoSearch, {QStringLiteral("/api/logo-search"), WebMethod::post, 90s}},
        {WebEndpoint::telemetry, {QStringLiteral("/api/telemetry"), WebMethod::post, 20s}},
        {WebEndpoint::feedback, {QStringLiteral("/api/feedback"), WebMethod::post, 20s}},
        {WebEndpoint::updateInfo, {QStringLiteral("/dmg.json"), WebMethod::get, 15s}},
        {WebEndpoint::downloadPage, {QStringLiteral("/telecharger"), WebMethod::openInBrowser, 0s}},
    }};
    return table;
}
} // namespace

const WebEndpointSpec& webEndpointSpec(WebEndpoint endpoint)
{
    for (const auto& [key, details] : endpointTable()) {
        if (key == endpoint) {
            return details;
        }
    }
    // Reached only by a value without a row, which is undefined behaviour: a new enumerator needs
    // its row above and a larger array size.
    Q_UNREACHABLE();
}
