/*
 * Checks how PDF pages are placed on paper and what ends up in the printed file. The placement
 * test is pure geometry. The others build a real landscape document from a complete loto and print
 * it, either through PdfFilePrinter or directly with printPdf. Results are read back from disk
 * with the pdfinfo tool and by rendering a page, so the checks do not rely on the printing code's
 * own account.
 */
#include "app/PdfPrinting.h"

#include "app/Interface.h"
#include "model/GameNight.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include "DocumentsFixture.h"
#include "PdfFilePrinter.h"

namespace
{
// A value of pdfinfo's report of the file ("Pages", "Page size"…).
QString pdfInfo(const QString& path, const QString& key)
{
    // Needs pdfinfo on the machine. If it is missing, or the key is not in its report, the result
    // is an empty string and the comparisons with real values fail.
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    pdfinfo.waitForFinished(30000);
    // In multiline mode ^ and $ match at each line, so "Pages:   4" gives "4". The key is escaped
    // because it is matched as plain text.
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":\\s*(.*)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(pdfinfo.readAllStandardOutput())).captured(1).trimmed();
}

// The box of what is drawn on a page of the PDF file, in fractions of the page.
QRectF inkedBox(const QString& path, int page)
{
    QPdfDocument document;
    document.load(path);
    // About half of A4 portrait in points (595 by 842), so the fractions keep the proportions of
    // the paper while few pixels need scanning.
    const QImage image = document.render(page, QSize(298, 421)).convertToFormat(QImage::Format_ARGB32);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Fully transparent pixels can read as black, so alpha is tested before darkness. Pale
            // tints of lightness 200 or more do not count as ink.
            if (colour.alpha() > 0 && colour.lightness() < 200) {
                box = box.united(QRect(x, y, 1, 1));
            }
        }
    }
    // A page without ink leaves the box null, which gives zero width and height.
    return {box.x() / 298.0, box.y() / 421.0, box.width() / 298.0, box.height() / 421.0};
}

class PdfPrintingTest : public DocumentsFixture
{
protected:
    // The host's sheet of the complete program: one landscape A4 page per part.
    QByteArray hostSheet()
    {
        GameNight* night = christmasNight();
        h.engine().addCompleteLoto();
        return ui().documentData(*night, ExportKind::programSheet);
    }

    TempFolder output;
    // Only fills the window argument of print(), which PdfFilePrinter ignores.
    QWidget window;
};
} // namespace

TEST(PagePlacementTest, APageKeepsOrTurnsToTheAreasOrientationAndFitsItCentred)
{
    const QSizeF a4(595, 842);
    const QRectF portraitArea(0, 0, 1000, 1500);
    struct Case
    {
        const char* name;
        QSizeF page;
        bool turned;
        QRectF target;
    };
    // A4 is limited by the width: 1000 / 595 scales the height to about 1415.1, leaving (1500 -
    // 1415.1) / 2, or about 42.4, above and below. The landscape page gets the same target because
    // it is turned first. The square grows tenfold to 1000, with (1500 - 1000) / 2 = 250 above it.
    const Case cases[] = {
        {"portrait on portrait",
         a4,
         false,
         QRectF(0, 0, 1000, 1000 * 842 / 595.0).translated(0, (1500 - 1000 * 842 / 595.0) / 2)},
        {"landscape on portrait",
         a4.transposed(),
         true,
         QRectF(0, 0, 1000, 1000 * 842 / 595.0).translated(0, (1500 - 1000 * 842 / 595.0) / 2)},
        {"small square", QSizeF(100, 100), false, QRectF(0, 250, 1000, 1000)},
    };
    for (const Case& c : cases) {
        const PagePlacement placed = placePage(c.page, portraitArea);
        EXPECT_EQ(placed.turned, c.turned) << c.name;
        EXPECT_NEAR(placed.target.left(), c.target.left(), 0.01) << c.name;
        EXPECT_NEAR(placed.target.top(), c.target.top(), 0.01) << c.name;
        EXPECT_NEAR(placed.target.width(), c.target.width(), 0.01) << c.name;
        EXPECT_NEAR(placed.target.height(), c.target.height(), 0.01) << c.name;
    }
    // Turning works both ways: a portrait page is also turned on a landscape area.
    const PagePlacement onLandscape = placePage(a4, QRectF(0, 0, 1500, 1000));
    EXPECT_TRUE(onLandscape.turned);
}

TEST_F(PdfPrintingTest, TheLandscapeHostSheetPrintsEveryPageTurnedOnA4Portrait)
{
    const QByteArray source = hostSheet();
    const QString sourcePath = output.filePath(QStringLiteral("source.pdf"));
    DocumentSaving::writeDocument(sourcePath, source);
    const QString printed = output.filePath(QStringLiteral("printed.pdf"));
    PdfFilePrinter printer(printed);
    std::optional<PrintResult> result;
    printer.print(source,
                  QStringLiteral("Feuille de l’animateur — Loto de Noël"),
                  window,
                  [&](const PrintResult& ended) { result = ended; });
    // The outcome arrives through the callback, so the event loop runs until then, for a minute at
    // most. Stopping here on a timeout keeps the lines below from reading an empty result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));

    ASSERT_EQ(result->outcome, PrintOutcome::printed);
    EXPECT_EQ(result->message,
              QStringLiteral("Document imprimé dans le fichier «\u00A0") + printed + QStringLiteral("\u00A0»."));
    const QString pages = pdfInfo(sourcePath, QStringLiteral("Pages"));
    // More than one page is needed to show that every page is printed; it also rules out two empty
    // pdfinfo answers comparing equal.
    EXPECT_GT(pages.toInt(), 1);
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Pages")), pages);
    EXPECT_EQ(pdfInfo(sourcePath, QStringLiteral("Page size")), QStringLiteral("842 x 595 pts (A4)"));
    // The printed size may carry decimals, so only the paper name and the leading width are
    // checked.
    EXPECT_TRUE(pdfInfo(printed, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")))
        << pdfInfo(printed, QStringLiteral("Page size")).toStdString();
    EXPECT_TRUE(pdfInfo(printed, QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    EXPECT_EQ(pdfInfo(printed, QStringLiteral("Title")), QStringLiteral("Feuille de l’animateur — Loto de Noël"));
    // Turned a quarter, the landscape page runs down the whole height of the portrait paper; upright, it would
    // cover half of it at most.
    EXPECT_GT(inkedBox(printed, 0).height(), 0.6);
}

TEST_F(PdfPrintingTest, APrinterThatCannotStartOrBytesThatAreNoPdfPrintNothing)
{
    const QByteArray source = hostSheet();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder is never created, so the printer cannot open its output.
    printer.setOutputFileName(output.filePath(QStringLiteral("missing folder/printed.pdf")));
    EXPECT_FALSE(printPdf(printer, source));

    const QString path = output.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    EXPECT_FALSE(printPdf(printer, QByteArray()));
    // A PDF header alone is not enough; the bytes must load as a document.
    EXPECT_FALSE(printPdf(printer, QByteArray("%PDF-1.4 not a document")));
    // Bad bytes are refused before the output is opened, so not even an empty file is left behind.
    EXPECT_FALSE(QFileInfo::exists(path));
}
