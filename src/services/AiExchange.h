#pragma once

#include "services/ServiceJson.h"
#include "services/ServiceResult.h"
#include "services/WebService.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The frame that the three AI clients share: the envelope {request, app, system}, one POST through the
// request helper, and the reading of the answer into a code and a status when it is not a success.

struct AiFailure
{
    QString code;
    int status = 0;
};

// What every response envelope holds beside its payload.
struct AiEnvelope
{
    bool ok = false;
    std::optional<QString> error{};
    std::optional<QString> model{};

    // Throws JsonShapeError.
    static AiEnvelope fromJson(const QJsonObject& body);
    QString modelOrUnknown() const { return model.value_or(QStringLiteral("?")); }
};

// The request record wrapped with the identification strings of this build and system, read now.
// Throws JsonEncodingError.
QByteArray aiEnvelopeBytes(const QJsonObject& request);

AiFailure aiTransportFailure(const WebReply& reply);
AiFailure aiUndecodableFailure(int status);

// The outcome of an answer. `Response` reads a whole body with `static Response fromJson(const QJsonObject&)`
// (throwing JsonShapeError), and has `envelope` and `hasPayload()`. A success needs `ok`, the payload and a
// 2xx status; otherwise the code is the service's `error` text as it stands, else "output".
template <class Response> ServiceResult<Response, AiFailure> judgeAiReply(const WebReply& reply)
{
    if (reply.isTransportFailure() || reply.outcome == WebReply::Outcome::tooLarge) {
        return aiTransportFailure(reply);
    }
    std::optional<Response> response;
    try {
        response = Response::fromJson(jsonObject(parseJson(reply.body)));
    } catch (const JsonShapeError&) {
        return aiUndecodableFailure(reply.status);
    }
    const bool success = response->envelope.ok && response->hasPayload() && reply.status >= 200 && reply.status <= 299;
    if (!success) {
        return AiFailure{response->envelope.error.value_or(QStringLiteral("output")), reply.status};
    }
    return std::move(*response);
}

// One call: encodes the request (a request that cannot be encoded fails "network" with nothing sent) and
// posts it once. `done` runs once from the event loop unless `context` went away first.
template <class Response>
WebCall postToAi(WebService& web,
                 WebEndpoint endpoint,
                 const std::function<QJsonObject()>& encodeRequest,
                 QObject* context,
                 std::function<void(ServiceResult<Response, AiFailure>)> done)
{
    QByteArray body;
    try {
        body = aiEnvelopeBytes(encodeRequest());
    } catch (const JsonEncodingError& error) {
        web.refuse(QString::fromUtf8(error.what()), context, [done](const WebReply& reply) {
            done(aiTransportFailure(reply));
        });
        return {};
    }
    return web.send(endpoint, body, context, [done](const WebReply& reply) { done(judgeAiReply<Response>(reply)); });
}
