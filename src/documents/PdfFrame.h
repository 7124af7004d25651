#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <memory>

// One PDF document being drawn in memory: the page box, the information entries and the pages. Callers
// think in PDF points with the origin at the lower-left corner of the page and y growing upwards; the
// painter works in device units at `resolution` dots per inch, and toDevice() converts.
class PdfFrame final
{
public:
    static constexpr QSizeF a4Portrait{595, 842};
    static constexpr QSizeF a4Landscape{842, 595};
    // High enough that text laid out at the device's resolution keeps its designed spacing.
    static constexpr int resolution = 720;
    static constexpr double unitsPerPoint = resolution / 72.0;

    static QString pdfCreator();
    // The credit at the foot of some documents (appCreditText).
    static QString creditText();
    // The application's logo; a null image when the resource cannot be read.
    static QImage appLogo();
    // The size in points a logo is drawn at: `height` tall in its proportions, or `widest` wide when that is
    // narrower.
    static QSizeF logoSize(const QImage& logo, double height, double widest);

    // Opens the first page. The Title entry is `title`, the Creator entry pdfCreator().
    PdfFrame(const QSizeF& pageBox, const QString& title);
    ~PdfFrame();
    Q_DISABLE_COPY_MOVE(PdfFrame)

    // False when the PDF could not be started: draw nothing, finish() gives no bytes.
    bool isValid() const { return m_painter.isActive(); }
    QPainter& painter() { return m_painter; }
    // The device to lay text out on, so that fonts resolve at its resolution.
    QPaintDevice* device() { return m_writer.get(); }
    const QSizeF& pageBox() const { return m_pageBox; }

    QPointF toDevice(const QPointF& point) const;
    // A rectangle given by its lower-left corner and size in points.
    QRectF toDevice(const QRectF& rect) const;

    // Draws the image smoothly scaled into the rectangle, and losslessly: a logo keeps its edges, and no JPEG
    // encoder is loaded for a picture.
    void drawImage(const QImage& image, const QRectF& rect);

    void newPage();
    // Closes the document and gives its bytes; empty when it could not be made.
    QByteArray finish();

private:
    QSizeF m_pageBox;
    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};
