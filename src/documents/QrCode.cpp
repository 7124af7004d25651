#include "documents/QrCode.h"

#include "documents/PdfFrame.h"

#include <QPainterPath>
#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace
{
// Modules of light margin on every side, as the standard asks for a reader to find the symbol.
constexpr int quietZone = 4;

struct QRcodeDeleter
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};
} // namespace

std::optional<QrModuleGrid> qrCodeImage(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // Byte mode for the whole text, case kept: the link must come back exactly as written.
    const std::unique_ptr<QRcode, QRcodeDeleter> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code || code->width < 1) {
        return std::nullopt;
    }
    QrModuleGrid grid;
    grid.size = code->width;
    grid.modules.resize(std::size_t(grid.size) * std::size_t(grid.size));
    for (std::size_t i = 0; i < grid.modules.size(); ++i) {
        // The lowest bit of each byte tells a dark module; the others describe its role in the symbol.
        grid.modules[i] = (code->data[i] & 1) != 0;
    }
    return grid;
}

void drawQRCode(PdfFrame& frame, const QString& text, const QRectF& rect)
{
    const std::optional<QrModuleGrid> grid = qrCodeImage(text);
    if (!grid) {
        return;
    }
    const double side = std::min(rect.width(), rect.height());
    const double top = rect.y() + rect.height();
    const double module = side / (grid->size + 2 * quietZone);
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int row = 0; row < grid->size; ++row) {
        const double bottom = top - quietZone * module - (row + 1) * module;
        for (int column = 0; column < grid->size;) {
            if (!grid->isDark(row, column)) {
                ++column;
                continue;
            }
            const int runStart = column;
            while (column < grid->size && grid->isDark(row, column)) {
                ++column;
            }
            const double left = rect.left() + (quietZone + runStart) * module;
            dark.addRect(frame.toDevice(QRectF(left, bottom, (column - runStart) * module, module)));
        }
    }
    QPainter& painter = frame.painter();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.fillRect(frame.toDevice(QRectF(rect.left(), top - side, side, side)), Qt::white);
    painter.fillPath(dark, Qt::black);
    painter.restore();
}
