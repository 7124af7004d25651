#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// The stored form of a logo chosen by the user: the first image of the file, upright (its orientation tag
// applied), its longer side at most maxSide pixels; a smaller image keeps its size.
class LogoThumbnail
{
public:
    static constexpr int maxSide = 1000;
    // Bounds that refuse a huge or hostile file before it is decoded. A JPEG is decoded straight at the
    // thumbnail's size, so the pixel bound applies only to the formats decoded whole (PNG, BMP…): a photo of
    // any phone passes, and the decoding limit bounds the memory of what is actually decoded.
    static constexpr qsizetype maxFileBytes = 50 * 1024 * 1024;
    static constexpr qint64 maxPixels = 60'000'000;
    // Still read whole at a fraction of its size: beyond the largest phone sensors, a JPEG is refused too.
    static constexpr qint64 maxJpegPixels = 250'000'000;
    static constexpr int decodingLimitMegabytes = 256;

    // Absent when the bytes are not a readable image, or exceed the bounds above.
    static std::optional<QImage> make(const QByteArray& bytes);
};
