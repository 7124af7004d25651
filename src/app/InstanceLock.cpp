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
    return m_lock.tryLock(0);
}

QString InstanceLock::alreadyRunningMessage()
{
    return QStringLiteral("Ludora est déjà ouvert sur cet ordinateur. Revenez à sa fenêtre : deux exemplaires ne "
                          "peuvent pas utiliser les mêmes données en même temps.");
}
