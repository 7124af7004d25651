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

bool withinBounds(const QSize& size)
{
    return size.isValid() && qint64(size.width()) * size.height() <= LogoThumbnail::maxPixels;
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
    if (!withinBounds(reader.size())) {
        return std::nullopt;
    }
    const DecodingLimit limit(decodingLimitMegabytes);
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    if (image.width() <= maxSide && image.height() <= maxSide) {
        return image;
    }
    return image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
