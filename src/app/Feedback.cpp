/*
 * Checks an address, finds the support address and sends the feedback form. `send` trims the
 * fields, puts them with the version texts into a `FeedbackMessage`, posts its JSON and reduces
 * the reply to one of three results. It does not test the address itself: that is for the caller
 * to do with `isPlausibleEmail`.
 */
#include "app/Feedback.h"

#include "model/Text.h"
#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "services/WebService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace
{
QByteArray quoted(const QString& text)
{
    // A one-element array gives the JSON string form of the text with its escapes; the brackets are dropped.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}
} // namespace

QByteArray FeedbackMessage::toJson() const
{
    // QJsonObject would sort the keys; the service reads them in the order of the form.
    return "{\"name\":" + quoted(name) + ",\"email\":" + quoted(email) + ",\"message\":" + quoted(message) +
           ",\"app\":" + quoted(app) + ",\"system\":" + quoted(system) + '}';
}

bool isPlausibleEmail(const QString& typed)
{
    const QStringList pieces = trimSpacesAndTabs(typed).split(u'@', Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return false;
    }
    const QString& domain = pieces[1];
    // Refuses domains such as "mail", ".fr" and "mail.".
    if (!domain.contains(u'.') || domain.startsWith(u'.') || domain.endsWith(u'.')) {
        return false;
    }
    // Looks at the text before trimming, so a space at an end refuses the address, while a tab
    // there has been trimmed off and does not.
    return !typed.contains(u' ');
}

QString supportEmailAddress(const UserDefaults& defaults)
{
    const QString key = QStringLiteral("supportEmailAddress");
    const QString configured = trimWhitespace(defaults.textValue(key));
    return configured.isEmpty() ? UserDefaults::defaultValue(key).toString() : configured;
}

Feedback::Feedback(WebService& web, QObject* parent)
    : QObject(parent)
    , m_web(web)
{}

void Feedback::send(const QString& name, const QString& email, const QString& message, std::function<void(Result)> done)
{
    const FeedbackMessage body{
        trimWhitespace(name), trimWhitespace(email), trimWhitespace(message), clientVersion(), systemVersion()};
    m_web.send(WebEndpoint::feedback, body.toJson(), this, [done](const WebReply& reply) {
        if (reply.isTransportFailure()) {
            done(Result::transport);
        } else if (reply.outcome == WebReply::Outcome::answered && reply.status >= 200 && reply.status <= 299) {
            done(Result::sent);
        } else {
            // Takes all the rest: a status such as 404 or 500, and a reply that is not `answered`
            // without counting as a transport failure.
            done(Result::server);
        }
    });
}
