#include "model/LogoThumbnail.h"

#include "support/TestImages.h"

#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// A JPEG whose orientation tag says "turn 90° clockwise to show": what a phone held sideways writes.
QByteArray sidewaysJpeg(const QImage& image)
{
    const QByteArray exif =
        QByteArray("Exif\0\0", 6) + QByteArray::fromHex("4d4d002a00000008" // big-endian TIFF header, first IFD at 8
                                                        "0001"             // one entry
                                                        "011200030000000100060000" // Orientation, SHORT, 1 value: 6
                                                        "00000000");               // no next IFD
    const int length = int(exif.size()) + 2;
    QByteArray segment = QByteArray::fromHex("ffe1");
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(exif);
    QByteArray jpeg = encoded(image, "JPEG");
    return jpeg.insert(2, segment); // right after the start-of-image marker
}
} // namespace

TEST(LogoThumbnail, LongerSideIsBroughtDownToAThousandPixels)
{
    const struct
    {
        QSize source;
        const char* format;
        QSize thumbnail;
    } cases[] = {
        {{4000, 3000}, "JPEG", {1000, 750}},
        {{3000, 4000}, "PNG", {750, 1000}},
        {{300, 200}, "PNG", {300, 200}},
        {{1000, 1000}, "BMP", {1000, 1000}},
        {{2000, 10}, "PNG", {1000, 5}},
    };
    for (const auto& c : cases) {
        const std::optional<QImage> thumbnail =
            LogoThumbnail::make(encoded(filledImage(c.source, Qt::darkGreen), c.format));
        ASSERT_TRUE(thumbnail) << c.format << " " << c.source.width() << "x" << c.source.height();
        EXPECT_EQ(thumbnail->size(), c.thumbnail) << c.format << " " << c.source.width() << "x" << c.source.height();
    }
}

// Photos of 64- to 200-megapixel phones, as real JPEG files: decoded straight at the thumbnail's size, so the
// memory bounds do not refuse them.
TEST(LogoThumbnail, APhotoOfAHighResolutionPhoneBecomesALogo)
{
    const struct
    {
        QSize source;
        QImage::Format format;
        QSize thumbnail;
    } cases[] = {
        {{9248, 6936}, QImage::Format_RGB888, {1000, 750}},
        {{12240, 16320}, QImage::Format_Grayscale8, {750, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.width());
        QImage photo(c.source, c.format);
        photo.fill(Qt::darkCyan);
        const QByteArray jpeg = encoded(photo, "JPEG");
        photo = QImage();
        ASSERT_LT(jpeg.size(), LogoThumbnail::maxFileBytes);
        ASSERT_GT(qint64(c.source.width()) * c.source.height(), LogoThumbnail::maxPixels);

        const std::optional<QImage> thumbnail = LogoThumbnail::make(jpeg);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->size(), c.thumbnail);
    }
}

TEST(LogoThumbnail, ASidewaysPhotoComesOutUpright)
{
    QImage photo = filledImage(QSize(300, 200), Qt::blue);
    QPainter(&photo).fillRect(0, 0, 60, 60, Qt::red);

    const std::optional<QImage> thumbnail = LogoThumbnail::make(sidewaysJpeg(photo));

    ASSERT_TRUE(thumbnail);
    ASSERT_EQ(thumbnail->size(), QSize(200, 300));
    // Turned clockwise, the top-left corner of the sensor is the top-right corner of the picture.
    EXPECT_GT(qRed(thumbnail->pixel(190, 10)), 200);
    EXPECT_GT(qBlue(thumbnail->pixel(10, 10)), 200);
}

TEST(LogoThumbnail, RefusesWhatIsNotAReadableImage)
{
    const QByteArray png = encoded(filledImage(QSize(40, 30), Qt::red), "PNG");
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArrayLiteral("Bonjour, ceci n’est pas une image.\n")},
        {"nothing", QByteArray()},
        {"a PNG cut short", png.left(png.size() / 2)},
        {"a PNG header only", png.left(8)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(LogoThumbnail::make(c.bytes)) << c.what;
    }
}

TEST(LogoThumbnail, RefusesAnImageOfTooManyPixelsBeforeDecodingIt)
{
    // 64 megapixels in a few kilobytes; Qt alone would decode it, as one bit per pixel.
    QImage huge(8000, 8000, QImage::Format_Mono);
    huge.fill(0);

    EXPECT_FALSE(LogoThumbnail::make(encoded(huge, "PNG")));
}

TEST(LogoThumbnail, RefusesAJpegBeyondTheLargestPhoneSensors)
{
    // 256 megapixels of one grey, a few megabytes of JPEG.
    QImage huge(16384, 16384, QImage::Format_Grayscale8);
    huge.fill(128);
    const QByteArray jpeg = encoded(huge, "JPEG");
    huge = QImage();

    EXPECT_FALSE(LogoThumbnail::make(jpeg));
}

TEST(LogoThumbnail, RefusesAFileBeyondTheSizeLimit)
{
    QByteArray bytes = encoded(filledImage(QSize(40, 30), Qt::red), "PNG");
    bytes.append(LogoThumbnail::maxFileBytes - bytes.size(), '\0'); // trailing bytes after the image end
    EXPECT_TRUE(LogoThumbnail::make(bytes));

    bytes.append('\0');
    EXPECT_FALSE(LogoThumbnail::make(bytes));
}

TEST(LogoThumbnail, LeavesTheProcessWideDecodingLimitAsItWas)
{
    const int before = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(77);
    LogoThumbnail::make(encoded(filledImage(QSize(40, 30), Qt::red), "PNG"));
    EXPECT_EQ(QImageReader::allocationLimit(), 77);
    QImageReader::setAllocationLimit(before);
}
