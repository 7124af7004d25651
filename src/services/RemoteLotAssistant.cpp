/*
 * Sends a lot request to the web service as JSON and turns the answer into a reply record or an
 * error record. The body is first read into a local response type, and its proposal alone decides
 * whether there is a payload. On success the references, the comment and the prompt name are
 * bounded before the reply reaches the caller's callback; on failure only the code and the status
 * are passed on.
 */
#include "services/RemoteLotAssistant.h"

#include "services/AiExchange.h"
#include "services/UserText.h"

namespace
{
// The proposal with its references on one line of a sensible length and its comment a short paragraph: they
// reach the issues, the journal and the result screen. References that long or broken match nothing sent, so
// they stay unknown ones.
LotAssistantProposal bounded(LotAssistantProposal proposal)
{
    for (LotAssistantProposal::Lot& lot : proposal.lots) {
        lot.lot = serverLine(lot.lot);
        for (LotAssistantRequest::Item& item : lot.items) {
            item.product = serverLine(item.product);
        }
    }
    // An absent comment stays absent; it does not become an empty one.
    if (proposal.comment) {
        proposal.comment = serverParagraph(*proposal.comment);
    }
    return proposal;
}

struct Response
{
    AiEnvelope envelope;
    std::optional<LotAssistantProposal> proposal;
    std::optional<LotAssistantUsage> usage;
    std::optional<QString> rawOutput;
    std::optional<LotAssistantPrompt> prompt;

    // An answer with usage or raw output but no proposal has no payload.
    bool hasPayload() const { return proposal.has_value(); }

    static Response fromJson(const QJsonObject& body)
    {
        Response response{AiEnvelope::fromJson(body), {}, {}, {}, {}};
        if (const std::optional<QJsonObject> proposal = optionalObject(body, QLatin1String("proposal"))) {
            response.proposal = LotAssistantProposal::fromJson(*proposal);
        }
        // A missing or null member leaves its field empty, but one of the wrong JSON type throws,
        // even when the proposal was read without trouble.
        if (const std::optional<QJsonObject> usage = optionalObject(body, QLatin1String("usage"))) {
            response.usage = LotAssistantUsage::fromJson(*usage);
        }
        response.rawOutput = optionalText(body, QLatin1String("rawOutput"));
        if (const std::optional<QJsonObject> prompt = optionalObject(body, QLatin1String("prompt"))) {
            response.prompt = LotAssistantPrompt::fromJson(*prompt);
        }
        // Read for its shape only: nothing in the program keeps the trace identifier.
        optionalText(body, QLatin1String("traceId"));
        return response;
    }
};
} // namespace

WebCall RemoteLotAssistant::propose(const LotAssistantRequest& request,
                                    QObject* context,
                                    std::function<void(const LotAssistantResult&)> done) const
{
    // The first lambda holds `request` by reference, so it may run only while the caller's request
    // lives.
    return postToAi<Response>(
        m_web,
        WebEndpoint::lotAssistant,
        [&request] { return request.toJson(); },
        context,
        [done = std::move(done)](const ServiceResult<Response, AiFailure>& result) {
            if (!result.ok()) {
                done(RemoteLotAssistantError{result.error().code, result.error().status});
                return;
            }
            const Response& response = result.value();
            // The result is const, so the prompt is copied before its name is changed.
            std::optional<LotAssistantPrompt> prompt = response.prompt;
            if (prompt) {
                prompt->name = serverLine(prompt->name);
            }
            // The dereference relies on a successful result holding a proposal, which is what
            // `hasPayload` reports.
            done(LotAssistantReply{bounded(*response.proposal),
                                   response.envelope.modelOrUnknown(),
                                   response.usage,
                                   response.rawOutput,
                                   prompt});
        });
}
