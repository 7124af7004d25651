/*
 * Keeps the desktop's screen saver off while a night exists that is not closed, by holding a
 * cookie obtained over the session bus. refresh() feeds setHeld(), which calls inhibit() or
 * release(). The answer comes later, so m_wanted records the wish, m_requestPending the call in
 * flight and m_cookie the hold granted, and the reply handler brings them together.
 */
#include "hall/SleepGuard.h"

#include "engine/GameNightController.h"
#include "model/GameNight.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace
{
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
} // namespace

SleepGuard::SleepGuard(QObject* parent)
    : QObject(parent)
{}

SleepGuard::~SleepGuard()
{
    if (m_cookie) {
        release(*m_cookie);
    }
}

void SleepGuard::refresh(const GameNightController& engine)
{
    const GameNight* night = engine.night();
    setHeld(night && night->status() != GameNightStatus::closed);
}

void SleepGuard::setHeld(bool held)
{
    if (held == m_wanted) {
        return;
    }
    m_wanted = held;
    if (held) {
        // A release still waiting for its cookie keeps the request: the cookie then simply stays held.
        if (!m_cookie && !m_requestPending) {
            inhibit();
        }
    } else if (m_cookie) {
        // The member is emptied as the cookie is taken, so the destructor cannot release it a
        // second time. With a request still pending there is no cookie yet, and the reply handler
        // does the release.
        release(*std::exchange(m_cookie, std::nullopt));
    }
}

void SleepGuard::inhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << QStringLiteral("Ludora") << QStringLiteral("Soirée de loto en cours");
    m_requestPending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        // Cleared before the error check, so a failed request does not block a later one.
        m_requestPending = false;
        const QDBusPendingReply<quint32> reply = *finished;
        if (reply.isError()) {
            return;
        }
        if (!m_wanted) {
            // The loto was closed while the desktop answered: the late cookie must not keep the display on.
            release(reply.value());
        } else {
            m_cookie = reply.value();
        }
    });
}

void SleepGuard::release(quint32 cookie)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    call << cookie;
    bus.asyncCall(call);
}
