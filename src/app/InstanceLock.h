#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program away from a data folder already in use: both would write the same
// store file. The lock file lives in the data folder; a lock left behind by a process that died is taken
// over, so a crash never keeps the next start out.
class InstanceLock final
{
public:
    explicit InstanceLock(const QString& dataFolder);
    Q_DISABLE_COPY_MOVE(InstanceLock)

    // Creates the data folder when missing; false only when another running copy holds the lock.
    bool tryLock();

    static QString alreadyRunningMessage();

private:
    QString m_dataFolder;
    QLockFile m_lock;
};
