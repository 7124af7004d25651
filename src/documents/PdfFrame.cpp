/*
 * Builds one PDF in a memory buffer through a writer and a painter. The constructor sets page
 * size, resolution and entries on the writer before it starts the painter, and a failed start
 * leaves the painter inactive, which is what isValid() reports. finish() ends the painter, so
 * afterwards isValid() is false and newPage() does nothing.
 */
#include "documents/PdfFrame.h"

#include "model/AppCredit.h"

#include <QPageLayout>
#include <QPageSize>

#include <algorithm>

QString PdfFrame::pdfCreator()
{
    return QStringLiteral("Ludora");
}

QString PdfFrame::creditText()
{
    return appCreditText();
}

QImage PdfFrame::appLogo()
{
    return QImage(QStringLiteral(":/documents/AppLogo.png"));
}

// A 300 × 100 image with height 20 and widest 50 has aspect 3: 60 is cut to 50 and the height
// follows as 16.7. The floors keep a null image from dividing by zero.
QSizeF PdfFrame::logoSize(const QImage& logo, double height, double widest)
{
    const double aspect = logo.width() / std::max(double(logo.height()), 1.0);
    const double width = std::min(aspect * height, widest);
    return {width, width / std::max(aspect, 0.01)};
}

PdfFrame::PdfFrame(const QSizeF& pageBox, const QString& title)
    : m_pageBox(pageBox)
{
    if (!m_buffer.open(QIODevice::WriteOnly)) {
        return;
    }
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
    // ExactMatch: otherwise Qt snaps 595 × 842 to its own A4 of 595.28 × 841.89 points. No margins, so that
    // page coordinates are the painter's.
    const QPageSize size(pageBox, QPageSize::Point, QString(), QPageSize::ExactMatch);
    m_writer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    m_writer->setResolution(resolution);
    m_writer->setTitle(title);
    m_writer->setCreator(pdfCreator());
    m_painter.begin(m_writer.get());
}

PdfFrame::~PdfFrame()
{
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

QPointF PdfFrame::toDevice(const QPointF& point) const
{
    return {point.x() * unitsPerPoint, (m_pageBox.height() - point.y()) * unitsPerPoint};
}

QRectF PdfFrame::toDevice(const QRectF& rect) const
{
    // The device's y grows downwards, so the rectangle's upper edge gives its origin: on a 842
    // point page, y 20 with height 30 starts at (842 - 50) × 10 = 7920.
    return {toDevice(QPointF(rect.x(), rect.y() + rect.height())), rect.size() * unitsPerPoint};
}

void PdfFrame::drawImage(const QImage& image, const QRectF& rect)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::LosslessImageRendering);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(toDevice(rect), image);
    m_painter.restore();
}

void PdfFrame::newPage()
{
    if (isValid()) {
        m_writer->newPage();
    }
}

QByteArray PdfFrame::finish()
{
    if (!isValid()) {
        return {};
    }
    // Ending the painter writes out the rest of the PDF, so the buffer is complete only after
    // this.
    m_painter.end();
    return m_buffer.data();
}
