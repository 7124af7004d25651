/*
 * Shows a folder through the file manager's D-Bus interface, or opens it directly when that fails.
 * The call is asynchronous, so `reveal` returns before the outcome is known and the fallback may
 * come up to three seconds later.
 */
#include "app/FolderReveal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QUrl>

namespace
{
// A file manager that does not answer by then is taken as absent.
constexpr int answerTimeoutMs = 3000;

void openFolder(const QUrl& folder)
{
    QDesktopServices::openUrl(folder);
}
} // namespace

QString revealFolderButtonTitle()
{
#ifdef Q_OS_MACOS
    return QStringLiteral("Afficher dans le Finder");
#else
    return QStringLiteral("Afficher dans le gestionnaire de fichiers");
#endif
}

DesktopFolderReveal::DesktopFolderReveal(const QDBusConnection& bus)
    : m_bus(bus)
{}

void DesktopFolderReveal::reveal(const QString& folder)
{
    const QUrl url = QUrl::fromLocalFile(folder);
    if (!m_bus.isConnected()) {
        openFolder(url);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // The URIs, then the start-up notification id, which we do not have.
    call << QStringList(url.toString(QUrl::FullyEncoded)) << QString();
    // Owned by `m_calls`, so destroying the reveal object also drops the pending watchers, and
    // their fallback no longer runs.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, answerTimeoutMs), &m_calls);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, url] {
        if (watcher->isError()) {
            // The time-out arrives here as an error, like a service that is not there.
            openFolder(url);
        }
        // Deferred because the watcher is still emitting its own signal; without it, finished
        // watchers would pile up under `m_calls`.
        watcher->deleteLater();
    });
}
