/*
 * Posts product and supplier dictations to the same endpoint and hands back the proposal, the
 * model and the usage. Both public calls go through one template, which differs only in the
 * proposal type it parses and the reply type it builds. The proposal passes into the reply
 * unchanged, and failures of both kinds become the same error type.
 */
#include "services/RemoteProductDictation.h"

#include "services/AiExchange.h"

namespace
{
// `Proposal` must offer a static `fromJson` that takes a JSON object; usage is read the same way
// for both kinds.
template <class Proposal> struct Response
{
    AiEnvelope envelope;
    std::optional<Proposal> proposal;
    std::optional<ProductDictationUsage> usage;

    bool hasPayload() const { return proposal.has_value(); }

    static Response fromJson(const QJsonObject& body)
    {
        Response response{AiEnvelope::fromJson(body), {}, {}};
        if (const std::optional<QJsonObject> proposal = optionalObject(body, QLatin1String("proposal"))) {
            response.proposal = Proposal::fromJson(*proposal);
        }
        if (const std::optional<QJsonObject> usage = optionalObject(body, QLatin1String("usage"))) {
            response.usage = ProductDictationUsage::fromJson(*usage);
        }
        // Read for its shape only: nothing in the program keeps the trace identifier.
        optionalText(body, QLatin1String("traceId"));
        return response;
    }
};

// `Proposal` appears in no parameter, so it cannot be deduced and the callers name both types
// themselves.
template <class Reply, class Proposal>
WebCall post(WebService& web,
             const QJsonObject& request,
             QObject* context,
             std::function<void(const ServiceResult<Reply, ProductDictationError>&)> done)
{
    // The first lambda refers to `request`, which both callers pass as a temporary that dies when
    // `post` returns, so it must not be kept for later.
    return postToAi<Response<Proposal>>(
        web,
        WebEndpoint::productDictation,
        [&request] { return request; },
        context,
        [done = std::move(done)](const ServiceResult<Response<Proposal>, AiFailure>& result) {
            if (!result.ok()) {
                done(ProductDictationError{result.error().code, result.error().status});
                return;
            }
            const Response<Proposal>& response = result.value();
            // The dereference counts on `hasPayload` having been true for a successful result.
            done(Reply{*response.proposal, response.envelope.modelOrUnknown(), response.usage});
        });
}
} // namespace

WebCall RemoteProductDictation::analyzeProducts(const QString& text,
                                                const QStringList& partners,
                                                const QStringList& existingProducts,
                                                QObject* context,
                                                std::function<void(const ProductDictationResult&)> done) const
{
    const ProductDictationRequest request{text, partners, existingProducts};
    return post<ProductDictationReply, ProductDictationProposal>(m_web, request.toJson(), context, std::move(done));
}

WebCall RemoteProductDictation::analyzeSuppliers(const SupplierDictationRequest& request,
                                                 QObject* context,
                                                 std::function<void(const SupplierDictationResult&)> done) const
{
    return post<SupplierDictationReply, SupplierDictationProposal>(m_web, request.toJson(), context, std::move(done));
}
