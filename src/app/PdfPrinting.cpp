/*
 * Prints a PDF by rendering each page to an image and painting it where placePage puts it.
 * printPdf loads the document, opens the painter on the printer and goes through the pages in
 * order, stopping at the first that fails.
 */
#include "app/PdfPrinting.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

#include <algorithm>

namespace
{
// Fine enough for the documents' text and QR codes on paper, and a bounded image per page whatever the
// printer's own resolution.
constexpr qreal rasterDotsPerInch = 300;

bool isLandscape(const QSizeF& size)
{
    return size.width() > size.height();
}

bool drawPage(QPainter& painter, QPdfDocument& document, int page, const QRectF& area, int printerResolution)
{
    const PagePlacement placed = placePage(document.pagePointSize(page), area);
    // The target is measured after the turn, so its size is swapped back to get the page in its
    // own orientation, as the renderer draws it.
    const QSizeF upright = placed.turned ? placed.target.size().transposed() : placed.target.size();
    // At 1200 dots per inch the scale is 0.25, and 8000 device pixels are rendered as 2000; below
    // 300 it stays at 1.
    const qreal scale = std::min<qreal>(1.0, rasterDotsPerInch / std::max(1, printerResolution));
    const QImage image = document.render(page, (upright * scale).toSize());
    if (image.isNull()) {
        return false;
    }
    painter.save();
    // With the origin at the target's centre, the rotation keeps the page in place and the image
    // is drawn around zero.
    painter.translate(placed.target.center());
    if (placed.turned) {
        painter.rotate(90);
    }
    painter.drawImage(QRectF(QPointF(-upright.width() / 2, -upright.height() / 2), upright), image);
    painter.restore();
    return true;
}
} // namespace

PagePlacement placePage(const QSizeF& pageSize, const QRectF& printableArea)
{
    PagePlacement placed;
    if (pageSize.isEmpty() || printableArea.isEmpty()) {
        return placed;
    }
    // A 200 × 100 page on a 100 × 300 area is turned to 100 × 200, already fits the width, and is
    // centred from y 50 to 250.
    placed.turned = isLandscape(pageSize) != isLandscape(printableArea.size());
    const QSizeF turnedSize = placed.turned ? pageSize.transposed() : pageSize;
    const QSizeF fitted = turnedSize.scaled(printableArea.size(), Qt::KeepAspectRatio);
    placed.target = QRectF(QPointF(), fitted);
    placed.target.moveCenter(printableArea.center());
    return placed;
}

bool printPdf(QPrinter& printer, const QByteArray& pdf)
{
    QBuffer bytes;
    bytes.setData(pdf);
    bytes.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&bytes);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The painter's origin is the printable area's corner, in the printer's device pixels.
    const QRectF area(0, 0, printer.width(), printer.height());
    bool complete = true;
    for (int page = 0; complete && page < document.pageCount(); ++page) {
        // The painter starts on a first page of its own, so newPage is called only from the second
        // one on.
        complete = (page == 0 || printer.newPage()) && drawPage(painter, document, page, area, printer.resolution());
    }
    if (!complete) {
        printer.abort();
    }
    const bool ended = painter.end();
    return complete && ended && printer.printerState() != QPrinter::Error;
}
