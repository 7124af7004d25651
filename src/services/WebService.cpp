#include "services/WebService.h"

#include "model/UserDefaults.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cstring>
#include <memory>

namespace
{
// The body of one POST, readable once. Qt sends a request again by itself when a fresh connection closes
// before any answer; a body that cannot be rewound makes it fail instead, so the service never receives a
// request twice (a feedback message, a dictation it bills).
class OneShotBody final : public QIODevice
{
public:
    OneShotBody(const QByteArray& bytes, QObject* parent)
        : QIODevice(parent)
        , m_bytes(bytes)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, m_bytes.size() - m_read);
        memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

// Marks left on a reply by the helper, read when the transfer ends.
constexpr char cancelledMark[] = "ludoraCancelled";
constexpr char tooLargeMark[] = "ludoraTooLarge";
constexpr char timedOutMark[] = "ludoraTimedOut";

const QString addressKey = QStringLiteral("webServiceAddress");

void abortMarked(QNetworkReply* reply, const char* mark)
{
    if (reply->isRunning()) {
        reply->setProperty(mark, true);
        reply->abort();
    }
}

// The transfer holds at most this much that the helper has not taken yet: the network thread waits for it,
// so that a body sent faster than it is read cannot pile up in memory past the bound.
constexpr qint64 readChunkBytes = 1024 * 1024;

void cutOffWhenTooLarge(QNetworkReply* reply, qint64 size)
{
    if (size > WebService::maxReplyBytes) {
        abortMarked(reply, tooLargeMark);
    }
}

// Takes what has arrived into the body and cuts the transfer off the moment the body passes the bound,
// whatever length the server announced or left out.
void takeArrived(QNetworkReply* reply, QByteArray& body)
{
    if (reply->property(tooLargeMark).toBool()) {
        return;
    }
    body += reply->read(WebService::maxReplyBytes + 1 - body.size());
    if (body.size() > WebService::maxReplyBytes) {
        body.clear();
        // Marked even when the transfer has just ended, with its last piece.
        reply->setProperty(tooLargeMark, true);
        if (reply->isRunning()) {
            reply->abort();
        }
    }
}

// The connection broke before the answer was whole: closed before the announced length, reset, or a body
// that does not parse as HTTP. The status line may have come, but what follows it cannot be trusted. (Qt
// reports answers such as 404 as errors above this range, and 407 in the proxy one.)
bool isBrokenTransfer(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError) ||
           error == QNetworkReply::ProtocolFailure;
}

WebReply tooLargeReply(int status)
{
    WebReply result;
    result.outcome = WebReply::Outcome::tooLarge;
    result.status = status;
    result.failure = QStringLiteral("answer larger than %1 bytes").arg(WebService::maxReplyBytes);
    return result;
}

WebReply replyOf(QNetworkReply* reply, QByteArray body)
{
    WebReply result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->property(tooLargeMark).toBool()) {
        return tooLargeReply(status.toInt());
    }
    // Given up by its caller, even when the answer had begun to arrive.
    if (reply->property(cancelledMark).toBool()) {
        result.outcome = WebReply::Outcome::cancelled;
        result.failure = reply->errorString();
        return result;
    }
    if (reply->property(timedOutMark).toBool() || reply->error() == QNetworkReply::TimeoutError) {
        result.outcome = WebReply::Outcome::timedOut;
        result.failure = reply->errorString();
        return result;
    }
    // Qt reports a 4xx or 5xx answer as an error of the reply too: a status on a whole answer means the
    // service answered.
    if (!status.isValid() || isBrokenTransfer(reply->error())) {
        result.outcome = WebReply::Outcome::transferFailed;
        result.failure = reply->errorString();
        return result;
    }
    result.outcome = WebReply::Outcome::answered;
    result.status = status.toInt();
    result.body = std::move(body);
    return result;
}

QNetworkRequest requestFor(const QUrl& url, const WebEndpointSpec& details, qsizetype bodySize)
{
    QNetworkRequest request(url);
    if (details.method == WebMethod::get) {
        // The update check must see what the service publishes now, not a copy kept on the way.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setHeader(QNetworkRequest::ContentLengthHeader, bodySize);
        request.setRawHeader(QByteArrayLiteral("X-Ludora-Client"), QByteArrayLiteral("ludora-app"));
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    return request;
}
} // namespace

WebCall::WebCall(QNetworkReply* reply)
    : m_reply(reply)
{}

bool WebCall::isActive() const
{
    return m_reply && m_reply->isRunning();
}

void WebCall::cancel()
{
    if (isActive()) {
        abortMarked(m_reply, cancelledMark);
    }
}

bool isPermittedServiceAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return false;
    }
    if (url.scheme() == QLatin1String("https")) {
        return true;
    }
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

WebService::WebService(const UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
{
    // A redirection is an answer like any other: no body is sent on to another address.
    m_manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QUrl WebService::url(WebEndpoint endpoint) const
{
    QString base = m_defaults.textValue(addressKey).trimmed();
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    const QUrl url(base + webEndpointSpec(endpoint).path, QUrl::StrictMode);
    return isPermittedServiceAddress(url) ? url : QUrl();
}

std::chrono::milliseconds WebService::timeout(WebEndpoint endpoint) const
{
    const auto shortened = m_timeouts.find(endpoint);
    return shortened != m_timeouts.end() ? shortened->second : webEndpointSpec(endpoint).timeout;
}

void WebService::setTimeout(WebEndpoint endpoint, std::chrono::milliseconds timeout)
{
    m_timeouts[endpoint] = timeout;
}

void WebService::refuse(const QString& why, QObject* context, std::function<void(const WebReply&)> done)
{
    Q_ASSERT(context);
    QTimer::singleShot(0, context, [why, done = std::move(done)] {
        WebReply reply;
        reply.outcome = WebReply::Outcome::notSent;
        reply.failure = why;
        done(reply);
    });
}

WebCall WebService::send(WebEndpoint endpoint,
                         const QByteArray& body,
                         QObject* context,
                         std::function<void(const WebReply&)> done)
{
    Q_ASSERT(context);
    const WebEndpointSpec& details = webEndpointSpec(endpoint);
    Q_ASSERT(details.method != WebMethod::openInBrowser);
    const QUrl address = url(endpoint);
    if (address.isEmpty()) {
        refuse(QStringLiteral("the service address is neither HTTPS nor loopback"), context, std::move(done));
        return {};
    }
    const QNetworkRequest request = requestFor(address, details, body.size());
    QNetworkReply* reply = nullptr;
    if (details.method == WebMethod::get) {
        reply = m_manager.get(request);
    } else {
        auto* oneShot = new OneShotBody(body, nullptr);
        reply = m_manager.post(request, oneShot);
        oneShot->setParent(reply);
    }

    // Counted from the start, not from the last byte: a server that trickles its answer must not hold the
    // caller for longer than the time-out.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply] { abortMarked(reply, timedOutMark); });
    deadline->start(timeout(endpoint));
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        cutOffWhenTooLarge(reply, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    // Counted as it arrives: a progress report comes at most every 100 ms, by which time a fast server has
    // sent tens of megabytes more.
    reply->setReadBufferSize(readChunkBytes);
    auto received = std::make_shared<QByteArray>();
    connect(reply, &QIODevice::readyRead, reply, [reply, received] { takeArrived(reply, *received); });
    // Queued, so that the caller hears of the end from the event loop, never inside cancel(). The reply is
    // freed after that, whether or not the caller still exists.
    connect(
        reply,
        &QNetworkReply::finished,
        context,
        [reply = QPointer<QNetworkReply>(reply), received, done = std::move(done)] {
            if (reply) {
                // The last piece may have come with the end of the transfer.
                takeArrived(reply, *received);
                done(replyOf(reply, std::move(*received)));
            }
        },
        Qt::QueuedConnection);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater, Qt::QueuedConnection);
    return WebCall(reply);
}
