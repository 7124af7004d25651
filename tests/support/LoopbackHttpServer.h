#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <vector>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 and a free port, for the tests of the web clients: it records every
// request (method, path, headers, body) and gives each the next scripted answer, by default 200 with "{}".
// An answer can be held until release() or the socket closed without any answer; its body can end in the ways
// a faulty server ends one, or go out a byte at a time. One request per connection: every answer closes its
// connection.
class LoopbackHttpServer final : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    // How an answer's body ends.
    enum class BodyEnd
    {
        // After the length announced in Content-Length.
        announced,
        // No length announced: the server closes the connection after the body.
        byClosing,
        // The whole length announced, half the body sent, then the connection closed.
        cutShort,
        // The whole length announced, half the body sent, then the connection reset (RST).
        reset
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;
    Q_DISABLE_COPY_MOVE(LoopbackHttpServer)

    // "http://127.0.0.1:<port>", the base address to give the web service.
    QUrl url() const;

    // The next request gets this answer (answers are used in the order scripted), with any extra header lines
    // such as "Location: …".
    void respond(int status,
                 const QByteArray& body,
                 const QByteArray& contentType = "application/json",
                 const QByteArrayList& extraHeaders = {});
    // The next request gets this answer, its body ended as `end` says.
    void respondEnding(BodyEnd end, int status, const QByteArray& body);
    // The next request gets this answer's head at once, then its body one byte every `interval`.
    void trickle(int status, const QByteArray& body, std::chrono::milliseconds interval);
    // The next request gets this answer's head with no length, then `bytes` of body sent as fast as the client's
    // side of the connection takes them, the connection closed after them unless `keepOpen`.
    void flood(int status, qint64 bytes, bool keepOpen = false);
    // The next request waits: its answer (status and body) goes out on release().
    void hold(int status = 200, const QByteArray& body = "{}");
    // The next `count` requests are read, then their connection closed without a byte of answer. Qt sends a
    // GET again by itself after such a close, so a test of a lost GET closes three.
    void closeUnanswered(int count = 1);
    // Sends the answers of every held request.
    void release();
    // Drops the answers scripted but not used.
    void clearScripts() { m_scripts.clear(); }

    const std::vector<Request>& requests() const { return m_requests; }
    qsizetype heldCount() const { return m_held.size(); }
    // Runs the event loop until `count` requests have arrived or the time is up; says whether they came.
    bool waitForRequests(qsizetype count, int timeoutMs = 5000);

private:
    enum class Kind
    {
        answer,
        hold,
        close
    };
    struct Script
    {
        Kind kind = Kind::answer;
        int status = 200;
        QByteArray body = "{}";
        QByteArray contentType = "application/json";
        QByteArrayList extraHeaders{};
        BodyEnd end = BodyEnd::announced;
        std::chrono::milliseconds trickle{0};
        qint64 flood = 0;
        bool keepOpen = false;
    };
    struct Held
    {
        QTcpSocket* socket;
        Script script;
    };

    void accept();
    void read(QTcpSocket* socket);
    void handle(QTcpSocket* socket, Request request);
    static void answer(QTcpSocket* socket, const Script& script);
    static void trickleOut(QTcpSocket* socket, const QByteArray& bytes, std::chrono::milliseconds interval);
    static void floodOut(QTcpSocket* socket, qint64 bytes, bool keepOpen);

    QTcpServer m_server;
    std::deque<Script> m_scripts;
    std::vector<Request> m_requests;
    QList<Held> m_held;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};
