#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// Images made in memory, and the bytes of their files, for the tests of logos.

inline QImage filledImage(const QSize& size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray pngBytes(const QSize& size)
{
    return encoded(filledImage(size, Qt::darkRed), "PNG");
}
