#include "services/AiExchange.h"

#include "services/ClientIdentification.h"
#include "services/UserText.h"

#include <QJsonDocument>

AiEnvelope AiEnvelope::fromJson(const QJsonObject& body)
{
    AiEnvelope envelope;
    envelope.ok = requiredBool(body, QLatin1String("ok"));
    // Both may reach a message or the journal: a code or a name of the service is one short line, a broken
    // service must not make them otherwise. The known codes are short, so they compare as sent.
    const auto bounded = [](const std::optional<QString>& text) {
        return text ? std::optional(serverLine(*text)) : std::nullopt;
    };
    envelope.error = bounded(optionalText(body, QLatin1String("error")));
    envelope.model = bounded(optionalText(body, QLatin1String("model")));
    return envelope;
}

QByteArray aiEnvelopeBytes(const QJsonObject& request)
{
    QJsonObject envelope;
    envelope.insert(QLatin1String("request"), request);
    envelope.insert(QLatin1String("app"), clientVersion());
    envelope.insert(QLatin1String("system"), systemVersion());
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

AiFailure aiTransportFailure(const WebReply& reply)
{
    // An answer cut off for its size is an answer the program cannot use, not a lost connection.
    if (reply.outcome == WebReply::Outcome::tooLarge) {
        return {QStringLiteral("output"), reply.status};
    }
    return {QStringLiteral("network"), 0};
}

AiFailure aiUndecodableFailure(int status)
{
    return {status == 429 ? QStringLiteral("model") : QStringLiteral("output"), status};
}
