#include "model/FolderFile.h"

#include "model/FileWriteError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

void writeFolderFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        throw FileWriteError(path, QStringLiteral("a symbolic link stands in its place"), QFileDevice::RemoveError);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        throw FileWriteError(path, file.errorString(), file.error());
    }
}

bool isFolderPathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
