#include "documents/QrCode.h"

#include "documents/PdfFrame.h"

#include <QImage>

#include <gtest/gtest.h>

#include "PdfProbe.h"

namespace
{
const QString voucherLink = QStringLiteral("https://www.ludora.app/q/K7M2QX-7-31");

bool isBlack(QRgb pixel)
{
    return qGray(pixel) < 128;
}
} // namespace

TEST(QrCode, SymbolInAQuietZoneOfFourModulesWithoutSeams)
{
    const std::optional<QrModuleGrid> grid = qrCodeImage(voucherLink);
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->size, 21);
    // The square is given a whole number of points per module, on whole points of the page, so that at 72 dots
    // per inch every module is 4 × 4 pixels of one colour.
    constexpr int pixelsPerModule = 4;
    const int side = (grid->size + 8) * pixelsPerModule;
    const QPointF topLeft(100, 700);
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("QR"));
    // A wider rectangle: the code takes the square of its height at its left.
    drawQRCode(frame, voucherLink, QRectF(topLeft.x(), topLeft.y() - side, side + 50, side));
    const PdfProbe probe(frame.finish(), QStringLiteral("qr-code.pdf"));
    EXPECT_EQ(probe.qrCodes(1), QStringList{voucherLink});

    const QImage page(probe.renderPng(1, 72));
    ASSERT_FALSE(page.isNull());
    const int left = int(topLeft.x());
    const int top = 842 - int(topLeft.y());
    int wrongPixels = 0;
    for (int y = -8; y < side + 8; ++y) {
        for (int x = -8; x < side + 58; ++x) {
            const int row = y / pixelsPerModule - 4;
            const int column = x / pixelsPerModule - 4;
            const bool inSymbol =
                y >= 0 && x >= 0 && row >= 0 && row < grid->size && column >= 0 && column < grid->size;
            const bool dark = inSymbol && grid->isDark(row, column);
            wrongPixels += isBlack(page.pixel(left + x, top + y)) != dark ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongPixels, 0);
}

TEST(QrCode, TextBeyondTheLargestSymbolGivesNoCode)
{
    EXPECT_EQ(qrCodeImage(QString(3000, u'x')), std::nullopt);
    PdfFrame frame(PdfFrame::a4Portrait, QStringLiteral("QR"));
    drawQRCode(frame, QString(3000, u'x'), QRectF(100, 500, 72, 72));
    const PdfProbe probe(frame.finish(), QStringLiteral("qr-code-too-long.pdf"));
    const QImage page(probe.renderPng(1, 72));
    int blackPixels = 0;
    for (int y = 842 - 572; y < 842 - 500; ++y) {
        for (int x = 100; x < 172; ++x) {
            blackPixels += isBlack(page.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(blackPixels, 0);
}
