#include "app/InstanceLock.h"

#include <QDir>

InstanceLock::InstanceLock(const QString& dataFolder)
    : m_dataFolder(dataFolder)
    , m_lock(dataFolder + QStringLiteral("/Ludora.lock"))
{
    // Only a dead owner frees the lock: an evening lasts longer than any age limit.
    m_lock.setStaleLockTime(0);
}

bool InstanceLock::tryLock()
{
    QDir().mkpath(m_dataFolder);
    if (m_lock.tryLock(0)) {
        return true;
    }
    // A folder where no lock file can be written is not another copy: the run goes on, and the store, which
    // cannot be written there either, falls back to memory and says so.
    return m_lock.error() != QLockFile::LockFailedError;
}

QString InstanceLock::alreadyRunningMessage()
{
    return QStringLiteral("Ludora est déjà ouvert sur cet ordinateur. Revenez à sa fenêtre : deux exemplaires ne "
                          "peuvent pas utiliser les mêmes données en même temps.");
}
