#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file of one of the application's folders (the partner list, logos, prize pictures) whole or not at
// all. A symbolic link standing at `path` is replaced by the file, never written through to what it points
// to: QSaveFile alone would follow it. `write` fills the device and says whether it succeeded. Throws
// FileWriteError, and the previous file, if any, stays as it was.
void writeFolderFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Whether anything, a dangling symbolic link included, already bears that path.
bool isFolderPathTaken(const QString& path);
