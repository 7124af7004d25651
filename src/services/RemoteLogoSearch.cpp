#include "services/RemoteLogoSearch.h"

#include "services/AiExchange.h"
#include "services/UserText.h"

namespace
{
// A domain name is at most 253 characters; a label is a name on one line under a tile.
constexpr qsizetype domainLimit = 253;
constexpr qsizetype labelLimit = 120;

// What the service says of a logo reaches a tile, the journal and a notice on one line, its comment a short
// paragraph.
LogoSearchAnswer bounded(LogoSearchAnswer answer)
{
    for (FoundLogo& logo : answer.logos) {
        logo.domain = serverLine(logo.domain, domainLimit);
        logo.label = serverLine(logo.label, labelLimit);
    }
    answer.comment = serverParagraph(answer.comment);
    return answer;
}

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
            done(bounded(LogoSearchAnswer{
                *response.logos, response.comment.value_or(QString()), response.envelope.modelOrUnknown()}));
        });
}
