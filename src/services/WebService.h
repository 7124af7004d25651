#pragma once

#include "services/WebEndpoint.h"
#include "services/WebReply.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>

class QNetworkReply;
class UserDefaults;

// A handle on one exchange in flight, so that its caller can give it up.
class WebCall final
{
public:
    WebCall() = default;
    explicit WebCall(QNetworkReply* reply);

    bool isActive() const;
    // Stops the transfer; its callback still comes, once, with the outcome `cancelled`. Does nothing once the
    // exchange has ended.
    void cancel();

private:
    QPointer<QNetworkReply> m_reply;
};

// The one way this program talks to the maker's web service: the address from the setting
// "webServiceAddress" and the table of endpoints, the two headers of every POST, the endpoint's time-out and
// exactly one attempt. Plain HTTP is refused except towards a loopback address (tests), so a mistyped
// setting cannot send anything in clear: such a call ends `notSent` without a byte on the network.
class WebService final : public QObject
{
    Q_OBJECT

public:
    // An answer past this size is cut off: no reply of the service comes near it.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;

    explicit WebService(const UserDefaults& defaults, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WebService)

    // The endpoint's address under the configured base address; an empty URL when that address may not be
    // used (neither HTTPS nor loopback, or not an address at all).
    QUrl url(WebEndpoint endpoint) const;

    // Sends one request (the body is ignored for a GET). `done` runs exactly once, from the event loop and
    // never inside send() or WebCall::cancel(), unless `context` is destroyed first: then nothing is called.
    WebCall
    send(WebEndpoint endpoint, const QByteArray& body, QObject* context, std::function<void(const WebReply&)> done);
    // A call that sends nothing and reports `notSent` the same way, for a caller whose body could not be made.
    void refuse(const QString& why, QObject* context, std::function<void(const WebReply&)> done);

    std::chrono::milliseconds timeout(WebEndpoint endpoint) const;
    // Tests shorten the time-outs so that a held answer fails quickly.
    void setTimeout(WebEndpoint endpoint, std::chrono::milliseconds timeout);

private:
    const UserDefaults& m_defaults;
    QNetworkAccessManager m_manager;
    std::map<WebEndpoint, std::chrono::milliseconds> m_timeouts;
};

// Whether a request may go to this address: HTTPS, or plain HTTP to a literal loopback address.
bool isPermittedServiceAddress(const QUrl& url);
