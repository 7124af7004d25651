/*
 * Reads and writes files in the application's folders without going through symbolic links.
 * Writing reports failure by throwing, reading by returning nothing.
 */
#include "model/FolderFile.h"

#include "model/FileWriteError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void writeFolderFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        throw FileWriteError(path, QStringLiteral("a symbolic link stands in its place"), QFileDevice::RemoveError);
    }
    QSaveFile file(path);
    // The order counts: commit() is reached only if `write` succeeded. Otherwise QSaveFile
    // discards its temporary file and the old content remains.
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        throw FileWriteError(path, file.errorString(), file.error());
    }
}

bool isFolderPathTaken(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, hence the second test.
    return info.exists() || info.isSymLink();
}

std::optional<QByteArray> readFolderFile(const QString& path, qint64 maxBytes)
{
    // Opened without waiting and without following a link, then looked at: checking the path first would
    // leave a moment in which something else could take its place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status
    {};
    QFile file;
    // The open descriptor is examined, not the path. Once file.open() succeeds the QFile closes
    // the descriptor; on failure it is still ours to close.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // A longer file comes back cut at `maxBytes` with no sign of it; an empty file gives an empty
    // array, not none.
    const QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}
