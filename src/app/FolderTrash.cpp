/*
 * Moves a folder to the Trash but believes the reported success only after looking at where the
 * folder landed. A place that does not have the shape of a Trash makes `takeBack` undo the move.
 */
#include "app/FolderTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace
{
// "…/Trash/files/x" in the user's Trash, "…/.Trash-1000/files/x" or "…/.Trash/1000/files/x" on another volume.
bool liesInATrash(const QString& placed)
{
    const QDir files = QFileInfo(placed).dir();
    if (files.dirName() != QLatin1String("files")) {
        return false;
    }
    QDir trash = files;
    trash.cdUp();
    const QString uid = QString::number(getuid());
    const QString name = trash.dirName();
    if (name == QLatin1String("Trash") || name == QStringLiteral(".Trash-") + uid) {
        return true;
    }
    // With user id 1000, "/mnt/.Trash/1000/files/x" has "1000" as `name`, and one more step up
    // gives ".Trash".
    trash.cdUp();
    return name == uid && trash.dirName() == QLatin1String(".Trash");
}

void takeBack(const QString& placed, const QString& folder)
{
    QDir trash = QFileInfo(placed).dir();
    trash.cdUp();
    // Comes first, since "files" can only be removed once the folder has left it.
    QDir().rename(placed, folder);
    QFile::remove(
        trash.filePath(QStringLiteral("info/") + QFileInfo(placed).fileName() + QStringLiteral(".trashinfo")));
    // Only empty folders go: never anything that was there before.
    trash.rmdir(QStringLiteral("files"));
    trash.rmdir(QStringLiteral("info"));
}
} // namespace

bool moveFolderToTrash(const QString& folder)
{
    const QFileInfo info(folder);
    // `isDir` follows links, hence the separate test that refuses a link to a folder.
    if (!info.isDir() || info.isSymLink()) {
        return false;
    }
    QFile file(folder);
    if (!file.moveToTrash()) {
        return false;
    }
    // After a successful move, Qt sets the file name to the new location.
    const QString placed = file.fileName();
    if (!liesInATrash(placed)) {
        takeBack(placed, folder);
        return false;
    }
    return true;
}
