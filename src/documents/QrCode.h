#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class PdfFrame;

// A QR symbol as a square grid of modules, without its quiet zone: rows from the top, columns from the left.
struct QrModuleGrid
{
    int size = 0;
    // Row after row; true for a dark module.
    std::vector<bool> modules;

    bool isDark(int row, int column) const
    {
        return modules[std::size_t(row) * std::size_t(size) + std::size_t(column)];
    }
};

// The standard QR code of the UTF-8 bytes of the text at error correction level M; none when it cannot be made.
std::optional<QrModuleGrid> qrCodeImage(const QString& text);

// Draws the QR code of the text in the square of side min(width, height) at the top-left of the rectangle
// (PDF points, lower-left origin): a white square holding the symbol inside a quiet zone of four modules.
// Each run of dark modules of a row is one rectangle of a single path, filled without antialiasing, so that
// no seam shows between modules. Draws nothing when the code cannot be made.
void drawQRCode(PdfFrame& frame, const QString& text, const QRectF& rect);
