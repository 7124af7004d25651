#pragma once

#include <QImage>
#include <QString>
#include <QUuid>

#include <optional>

class DataLocation;

// The pictures of prizes, files in a loto's "prizes" folder named by Prize::imageName. Loaded images stay
// in one cache for the whole process, per loto and file name (two lotos may use the same name for different
// pictures). A stored name is used only when it is a bare file name: anything with a separator, "." or
// "..", or a NUL names no image and no file is ever opened or removed for it. Main thread only.

// No image without a name or a loto, or when the file cannot be read as an image (nothing is cached then,
// so a later call reads the disk again).
std::optional<QImage>
prizeImage(const DataLocation& location, const std::optional<QString>& name, const std::optional<QUuid>& nightId);

// Removes the file (a missing one is no error) and forgets the cached image.
void deletePrizeImage(const DataLocation& location, const QString& name, const QUuid& nightId);
