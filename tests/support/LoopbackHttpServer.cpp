/*
 * Plays an HTTP server on the loopback interface whose behaviour is scripted in advance. Calls
 * such as respond() or hold() append a script to a queue; read() gathers a request from its
 * socket, and handle() records it and takes the next script, so scripts are used up in the order
 * of the requests. answer() then writes the response, whole or cut, slowly or as a flood. It works
 * through signals on its thread's event loop, which must therefore run while a test waits.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sys/socket.h>

namespace
{
// A flood goes out in pieces of this size, as soon as less than one waits to be sent: fast enough that a
// client which reads past its bound reads tens of megabytes past it.
constexpr qint64 floodChunk = 8 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Statuses such as 201 or 302 get a neutral phrase, as HTTP clients go by the number.
    default:
        return "Status";
    }
}

// Splits a complete head ("GET /x HTTP/1.1" and header lines) into the request; false when malformed.
bool parseHead(const QByteArray& head, LoopbackHttpServer::Request& request)
{
    // Lines end in \r\n; splitting at \n leaves the \r, which trimmed() removes.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    if (start.size() < 3) {
        return false;
    }
    request.method = start.at(0);
    request.path = start.at(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
    }
    return true;
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    // Port 0 lets the system choose a free one, so test runs side by side do not collide; url()
    // tells which it was.
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qFatal("loopback server: %s", qPrintable(m_server.errorString()));
    }
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_server.close();
}

QUrl LoopbackHttpServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void LoopbackHttpServer::respond(int status,
                                 const QByteArray& body,
                                 const QByteArray& contentType,
                                 const QByteArrayList& extraHeaders)
{
    m_scripts.push_back({Kind::answer, status, body, contentType, extraHeaders});
}

void LoopbackHttpServer::respondEnding(BodyEnd end, int status, const QByteArray& body)
{
    Script script{Kind::answer, status, body};
    script.end = end;
    m_scripts.push_back(script);
}

void LoopbackHttpServer::trickle(int status, const QByteArray& body, std::chrono::milliseconds interval)
{
    Script script{Kind::answer, status, body};
    script.trickle = interval;
    m_scripts.push_back(script);
}

void LoopbackHttpServer::flood(int status, qint64 bytes, bool keepOpen)
{
    Script script{Kind::answer, status, {}, "text/plain"};
    // Without an announced length, the client has to count the bytes itself.
    script.end = BodyEnd::byClosing;
    script.flood = bytes;
    script.keepOpen = keepOpen;
    m_scripts.push_back(script);
}

void LoopbackHttpServer::hold(int status, const QByteArray& body)
{
    m_scripts.push_back({Kind::hold, status, body, "application/json"});
}

void LoopbackHttpServer::closeUnanswered(int count)
{
    for (int i = 0; i < count; ++i) {
        m_scripts.push_back({Kind::close, 0, {}, {}});
    }
}

void LoopbackHttpServer::release()
{
    // The list is emptied before answering, because closing a socket runs the handler that removes
    // its entry from m_held, which must not change the list being walked.
    const QList<Held> held = std::exchange(m_held, {});
    for (const Held& entry : held) {
        answer(entry.socket, entry.script);
    }
}

bool LoopbackHttpServer::waitForRequests(qsizetype count, int timeoutMs)
{
    // Compares with the total recorded, not with new arrivals, so it succeeds at once if that many
    // are already there.
    return QTest::qWaitFor([&] { return qsizetype(m_requests.size()) >= count; }, timeoutMs);
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Drops what is stored for the socket before it goes, so release() does not write to a
        // deleted one. Deletion is deferred because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_held.removeIf([socket](const Held& entry) { return entry.socket == socket; });
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::read(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    // A request may arrive in several pieces, so they are gathered until head and body are
    // complete.
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    Request request;
    if (!parseHead(buffer.left(headEnd), request)) {
        socket->disconnectFromHost();
        return;
    }
    // A missing header converts to 0, so a GET is complete at its blank line. With a head of 120
    // bytes and a length of 7, the buffer needs 120 + 4 + 7 = 131 bytes.
    const qsizetype length = request.header("content-length").toLongLong();
    if (buffer.size() < headEnd + 4 + length) {
        return;
    }
    request.body = buffer.mid(headEnd + 4, length);
    // Must come before handle(), which can close the socket and so remove this buffer from the
    // map, leaving the reference dangling.
    buffer.clear();
    handle(socket, std::move(request));
}

void LoopbackHttpServer::handle(QTcpSocket* socket, Request request)
{
    // Recorded before the script is looked at, so held and unanswered requests count too.
    m_requests.push_back(std::move(request));
    Script script;
    if (!m_scripts.empty()) {
        script = m_scripts.front();
        m_scripts.pop_front();
    }
    switch (script.kind) {
    case Kind::answer:
        answer(socket, script);
        break;
    case Kind::hold:
        m_held.append({socket, script});
        break;
    case Kind::close:
        socket->disconnectFromHost();
        break;
    }
}

void LoopbackHttpServer::answer(QTcpSocket* socket, const Script& script)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(script.status) + ' ' + reasonPhrase(script.status) + "\r\n";
    head += "Content-Type: " + script.contentType + "\r\n";
    if (script.end != BodyEnd::byClosing) {
        // Announces the full length even when only half the body follows: that mismatch is what
        // makes the answer incomplete.
        head += "Content-Length: " + QByteArray::number(script.body.size()) + "\r\n";
    }
    for (const QByteArray& line : script.extraHeaders) {
        head += line + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    const bool cut = script.end == BodyEnd::cutShort || script.end == BodyEnd::reset;
    const QByteArray body = cut ? script.body.left(script.body.size() / 2) : script.body;
    socket->write(head);
    if (script.flood > 0) {
        floodOut(socket, script.flood, script.keepOpen);
        return;
    }
    if (script.trickle.count() > 0) {
        trickleOut(socket, body, script.trickle);
        return;
    }
    socket->write(body);
    if (script.end == BodyEnd::reset) {
        // abort() discards what Qt still buffers, so the half body is first handed to the system.
        socket->flush();
        // A zero linger makes the close a reset rather than an orderly end.
        const linger abortive{1, 0};
        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        socket->abort();
        return;
    }
    // Closes only after the pending bytes have been written.
    socket->disconnectFromHost();
}

void LoopbackHttpServer::trickleOut(QTcpSocket* socket, const QByteArray& bytes, std::chrono::milliseconds interval)
{
    // As a child of the socket, the timer ends with it if the client hangs up early.
    auto* timer = new QTimer(socket);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, sent = qsizetype(0)]() mutable {
        // Closing takes a tick of its own after the last byte, so 102 bytes need 103 ticks.
        if (sent == bytes.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(bytes.mid(sent++, 1));
    });
    timer->start();
}

void LoopbackHttpServer::floodOut(QTcpSocket* socket, qint64 bytes, bool keepOpen)
{
    // The lambda is copied into the connection, and the shared counter keeps that copy and the
    // local one in step.
    auto left = std::make_shared<qint64>(bytes);
    const auto refill = [socket, left, keepOpen] {
        // Refilling only below one piece keeps memory use low however large the flood: 20 MiB go
        // out as 8, 8 and 4.
        while (*left > 0 && socket->bytesToWrite() < floodChunk) {
            const qint64 size = std::min(floodChunk, *left);
            socket->write(QByteArray(size, 'x'));
            *left -= size;
            if (*left == 0 && !keepOpen) {
                socket->disconnectFromHost();
            }
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
    // Queues the first piece; the later ones follow as the socket reports bytes written.
    refill();
}
