#pragma once

#include "app/TelemetryEvent.h"

#include <QObject>
#include <QString>

#include <deque>
#include <exception>

class UserDefaults;
class WebService;

// The queue of anonymous usage events for the maker's web service: kept in memory, written to its file after
// every change so that nothing is lost on a quit or without a network, and sent in batches of at most 50
// whenever an event is queued or the network comes back. Events leave the queue only once the service has
// taken them (2xx, or 400, 403 and 413, which refuse a batch for good). Main thread only.
class Telemetry final : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype maxQueued = 500;
    static constexpr qsizetype batchSize = 50;

    Telemetry(const QString& queueFile, UserDefaults& defaults, WebService& web, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Telemetry)

    // "sendAnonymousStats": a stored Boolean (or the "true"/"false" an INI file gives it back as) decides;
    // absent or anything else means on.
    bool isEnabled() const;
    // Records the user's choice; turning statistics off empties the queue and its file.
    void setEnabled(bool enabled);

    // Replaces the queue by the file's events; a missing or unreadable file leaves it empty, and so does a run
    // with statistics off, which also empties the file.
    void loadQueue();
    // Appends, keeps the newest 500, writes the file and starts sending from the event loop. The caller checks
    // isEnabled() first.
    void enqueue(const TelemetryEvent& event);
    // Writes the queue file atomically; a failure keeps the previous file and is not reported.
    void saveQueue();
    // Sends the queue in batches until it is empty or an answer keeps the events.
    void flush();
    // Sends again whenever the system says the network is reachable; without a reachability backend sending
    // follows the events alone.
    void startMonitoring();
    // Queues "premier_lancement" once per installation, on the first launch and only when statistics are on;
    // the decision is stored either way, so a later run never sends it.
    void recordFirstLaunch(bool firstLaunch, const QDateTime& now);

    std::vector<TelemetryEvent> queue() const;
    bool isSending() const { return m_sending; }

private:
    struct Queued
    {
        // Rises with every event queued, so that exactly the events of a batch leave when it is taken, even
        // when the 500-event limit pushed older ones out meanwhile.
        quint64 sequence;
        TelemetryEvent event;
        QByteArray encoded;
    };

    void append(const TelemetryEvent& event);
    // Empties the queue and its file for good.
    void discardQueue();

    void sendNextBatch();
    void batchAnswered(quint64 lastSent, int status);
    void stopSending();

    QString m_queueFile;
    UserDefaults& m_defaults;
    WebService& m_web;
    std::deque<Queued> m_queue;
    quint64 m_nextSequence = 0;
    bool m_sending = false;
};

// An event named `name` made now by this build, with its figures and the "dmg" distribution.
TelemetryEvent makeTelemetryEvent(const QString& name, const QDateTime& date, const TelemetryValues& values = {});
