#include "services/RemoteLogoSearch.h"

#include "services/AiExchange.h"

namespace
{
struct Response
{
    AiEnvelope envelope;
    std::optional<std::vector<FoundLogo>> logos;
    std::optional<QString> comment;

    bool hasPayload() const { return logos.has_value(); }

    static Response fromJson(const QJsonObject& body)
    {
        Response response{AiEnvelope::fromJson(body), {}, optionalText(body, QLatin1String("comment"))};
        if (const std::optional<QJsonArray> logos = optionalArray(body, QLatin1String("logos"))) {
            response.logos.emplace();
            for (const QJsonValue& logo : *logos) {
                response.logos->push_back(FoundLogo::fromJson(jsonObject(logo)));
            }
        }
        return response;
    }
};
} // namespace

WebCall RemoteLogoSearch::search(const LogoSearchRequest& request,
                                 QObject* context,
                                 std::function<void(const LogoSearchResult&)> done) const
{
    return postToAi<Response>(
        m_web,
        WebEndpoint::logoSearch,
        [&request] { return request.toJson(); },
        context,
        [done = std::move(done)](const ServiceResult<Response, AiFailure>& result) {
            if (!result.ok()) {
                done(LogoSearchError{result.error().code, result.error().status});
                return;
            }
            const Response& response = result.value();
            done(LogoSearchAnswer{
                *response.logos, response.comment.value_or(QString()), response.envelope.modelOrUnknown()});
        });
}
