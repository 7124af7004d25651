#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

// Writes a file of one of the application's folders (the partner list, logos, prize pictures) whole or not at
// all. A symbolic link standing at `path` is replaced by the file, never written through to what it points
// to: QSaveFile alone would follow it. `write` fills the device and says whether it succeeded. Throws
// FileWriteError, and the previous file, if any, stays as it was.
void writeFolderFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Whether anything, a dangling symbolic link included, already bears that path.
bool isFolderPathTaken(const QString& path);

// Reads at most `maxBytes` of a regular file of one of the application's folders; none when nothing readable
// bears that path, or something else than a regular file: a named pipe would hold the reader for good, a
// device would never end, and a symbolic link is not followed.
std::optional<QByteArray> readFolderFile(const QString& path, qint64 maxBytes);
