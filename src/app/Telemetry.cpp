#include "app/Telemetry.h"

#include "model/FileWriteError.h"
#include "model/FolderFile.h"
#include "model/UserDefaults.h"
#include "services/ClientIdentification.h"
#include "services/WebService.h"

#include <QFile>
#include <QNetworkInformation>
#include <QTimer>

namespace
{
const QString enabledKey = QStringLiteral("sendAnonymousStats");
const QString firstLaunchKey = QStringLiteral("telemetryFirstLaunchDone");

// The statuses after which the batch leaves the queue: taken, or refused for good.
bool takesBatch(int status)
{
    return (status >= 200 && status <= 299) || status == 400 || status == 403 || status == 413;
}
} // namespace

TelemetryEvent makeTelemetryEvent(const QString& name, const QDateTime& date, const TelemetryValues& values)
{
    return TelemetryEvent{name, date, clientVersion(), systemVersion(), values, QStringLiteral("dmg")};
}

Telemetry::Telemetry(const QString& queueFile, UserDefaults& defaults, WebService& web, QObject* parent)
    : QObject(parent)
    , m_queueFile(queueFile)
    , m_defaults(defaults)
    , m_web(web)
{}

bool Telemetry::isEnabled() const
{
    if (!m_defaults.contains(enabledKey)) {
        return true;
    }
    const QVariant stored = m_defaults.value(enabledKey);
    if (stored.typeId() == QMetaType::Bool) {
        return stored.toBool();
    }
    // An INI file gives a stored Boolean back as this text after a restart.
    return !(stored.typeId() == QMetaType::QString && stored.toString() == QLatin1String("false"));
}

void Telemetry::setEnabled(bool enabled)
{
    // A value that is not a Boolean (a number 0 compares equal to false) must not keep the choice from being
    // written.
    if (m_defaults.value(enabledKey).typeId() != QMetaType::Bool) {
        m_defaults.remove(enabledKey);
    }
    m_defaults.setValue(enabledKey, enabled);
    if (!enabled) {
        discardQueue();
    }
}

void Telemetry::discardQueue()
{
    m_queue.clear();
    // The file goes first: a file that cannot be rewritten (read-only) would otherwise keep the events the
    // user just refused, and the next start would load them again.
    QFile::remove(m_queueFile);
    saveQueue();
}

void Telemetry::loadQueue()
{
    m_queue.clear();
    // Events left from before the user opted out are never kept, nor sent later.
    if (!isEnabled()) {
        discardQueue();
        return;
    }
    // 500 small events stay far below this; a larger file is not one this program wrote.
    const std::optional<QByteArray> bytes = readFolderFile(m_queueFile, 4 * 1024 * 1024);
    if (!bytes) {
        return;
    }
    const auto events = decodeTelemetryEvents(*bytes);
    if (!events) {
        return;
    }
    for (const TelemetryEvent& event : *events) {
        append(event);
    }
}

void Telemetry::append(const TelemetryEvent& event)
{
    m_queue.push_back({m_nextSequence++, event, encodeTelemetryEvent(event)});
    while (qsizetype(m_queue.size()) > maxQueued) {
        m_queue.pop_front();
    }
}

void Telemetry::enqueue(const TelemetryEvent& event)
{
    append(event);
    saveQueue();
    QTimer::singleShot(0, this, &Telemetry::flush);
}

void Telemetry::saveQueue()
{
    std::vector<QByteArray> encoded;
    encoded.reserve(m_queue.size());
    for (const Queued& queued : m_queue) {
        encoded.push_back(queued.encoded);
    }
    const QByteArray bytes = joinTelemetryEvents(encoded);
    try {
        // A link planted in place of the queue is replaced, never written through to what it points to.
        writeFolderFile(m_queueFile, [&](QIODevice& file) { return file.write(bytes) == bytes.size(); });
    } catch (const FileWriteError&) {
        // The events stay in memory; the next successful write catches up.
    }
}

void Telemetry::flush()
{
    if (!isEnabled() || m_sending || m_queue.empty()) {
        return;
    }
    m_sending = true;
    sendNextBatch();
}

void Telemetry::sendNextBatch()
{
    std::vector<TelemetryEvent> batch;
    const qsizetype count = qMin(qsizetype(m_queue.size()), batchSize);
    for (qsizetype i = 0; i < count; ++i) {
        batch.push_back(m_queue[size_t(i)].event);
    }
    const quint64 lastSent = m_queue[size_t(count - 1)].sequence;
    m_web.send(WebEndpoint::telemetry, encodeTelemetryBatch(batch), this, [this, lastSent](const WebReply& reply) {
        if (reply.isTransportFailure()) {
            stopSending();
            return;
        }
        batchAnswered(lastSent, reply.status);
    });
}

void Telemetry::batchAnswered(quint64 lastSent, int status)
{
    if (!takesBatch(status)) {
        stopSending();
        return;
    }
    // The batch was the front of the queue: every event up to its last one was in it.
    while (!m_queue.empty() && m_queue.front().sequence <= lastSent) {
        m_queue.pop_front();
    }
    saveQueue();
    if (m_queue.empty()) {
        stopSending();
        return;
    }
    sendNextBatch();
}

void Telemetry::stopSending()
{
    m_sending = false;
}

void Telemetry::startMonitoring()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        return;
    }
    QNetworkInformation* network = QNetworkInformation::instance();
    const auto sendWhenOnline = [this](QNetworkInformation::Reachability reachability) {
        if (reachability == QNetworkInformation::Reachability::Online) {
            QTimer::singleShot(0, this, &Telemetry::flush);
        }
    };
    connect(network, &QNetworkInformation::reachabilityChanged, this, sendWhenOnline);
    sendWhenOnline(network->reachability());
}

void Telemetry::recordFirstLaunch(bool firstLaunch, const QDateTime& now)
{
    if (m_defaults.contains(firstLaunchKey)) {
        return;
    }
    m_defaults.setValue(firstLaunchKey, true);
    if (firstLaunch && isEnabled()) {
        enqueue(makeTelemetryEvent(QStringLiteral("premier_lancement"), now));
    }
}

std::vector<TelemetryEvent> Telemetry::queue() const
{
    std::vector<TelemetryEvent> events;
    events.reserve(m_queue.size());
    for (const Queued& queued : m_queue) {
        events.push_back(queued.event);
    }
    return events;
}
