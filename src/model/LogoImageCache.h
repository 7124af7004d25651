#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The decoded logos of the whole process by file path, so that the admin window and the hall screen decode
// each logo file once. Logo file names are never reused, so an entry never goes stale. Main thread only.
class LogoImageCache
{
public:
    // The cached image, else the image read from the file and then cached; absent (and nothing cached) when
    // the file cannot be read as an image.
    static std::optional<QImage> image(const QString& path);
    static void remove(const QString& path);
};
