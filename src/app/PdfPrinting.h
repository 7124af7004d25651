#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>

class QPrinter;

// Where one page of a document lands on the paper: turned a quarter clockwise when its orientation differs
// from the printable area's, then scaled to fit that area and centred in it. `target` is the rectangle the
// page covers once turned, in the area's coordinates.
struct PagePlacement
{
    bool turned = false;
    QRectF target;
};

PagePlacement placePage(const QSizeF& pageSize, const QRectF& printableArea);

// Prints every page of a PDF onto a printer that is set up already, each page placed by placePage. True only
// when the bytes are a readable PDF with pages, the printer started (QPainter::begin), took every page, ended
// the job (QPainter::end) and reports no error.
bool printPdf(QPrinter& printer, const QByteArray& pdf);
