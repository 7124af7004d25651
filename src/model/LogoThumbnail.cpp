#include "model/LogoThumbnail.h"

#include <QBuffer>
#include <QImageReader>

namespace
{
// The decoding limit of QImageReader is process-wide: set it for this decoding only.
class DecodingLimit
{
public:
    explicit DecodingLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~DecodingLimit() { QImageReader::setAllocationLimit(m_previous); }
    Q_DISABLE_COPY_MOVE(DecodingLimit)

private:
    int m_previous;
};

// JPEG decodes straight at a fraction of its size, so a photo of any phone costs little memory; other formats
// are decoded whole before they are scaled, and their header's size is bounded first.
bool decodesScaled(const QImageReader& reader)
{
    return reader.format() == "jpeg";
}

bool withinBounds(const QImageReader& reader, const QSize& size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    return size.isValid() &&
           pixels <= (decodesScaled(reader) ? LogoThumbnail::maxJpegPixels : LogoThumbnail::maxPixels);
}
} // namespace

std::optional<QImage> LogoThumbnail::make(const QByteArray& bytes)
{
    if (bytes.size() > maxFileBytes) {
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size comes from the header alone; a format that cannot tell it is refused rather than decoded blind.
    const QSize size = reader.size();
    if (!withinBounds(reader, size)) {
        return std::nullopt;
    }
    // The size before the orientation is applied: scaling keeps the proportions, so the longer side comes out
    // at maxSide either way.
    if (size.width() > maxSide || size.height() > maxSide) {
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    const DecodingLimit limit(decodingLimitMegabytes);
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    return image;
}
