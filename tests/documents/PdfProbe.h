#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Reads a PDF back as a person's tools see it, through poppler's pdfinfo, pdftotext, pdfimages and pdftoppm.
// The file is written under the test output folder, where it stays for a reviewer to open.
class PdfProbe
{
public:
    // A word as pdftotext places it, in points from the top-left corner of the page.
    struct Word
    {
        QString text;
        double xMin = 0;
        double yMin = 0;
        double xMax = 0;
        double yMax = 0;
    };

    // Writes the bytes to `fileName` in the output folder.
    PdfProbe(const QByteArray& pdf, const QString& fileName);

    const QString& path() const { return m_path; }

    int pageCount() const;
    QSizeF pageSize() const;
    QString title() const;
    QString creator() const;
    // The text of one page (from 1) or of all pages (0); `layout` keeps the columns as they stand.
    QString text(int page = 0, bool layout = false) const;
    // The non-blank lines of text(), trimmed; in layout mode the spaces between columns collapse to one.
    QStringList lines(int page = 0, bool layout = false) const;
    std::vector<Word> words(int page) const;
    // The first word of the page with this text; a word with empty text when there is none.
    Word word(int page, const QString& text) const;
    // The height of the box of that word: in proportion to its font size.
    double wordHeight(int page, const QString& text) const;
    // The images drawn on one page.
    int imageCount(int page) const;
    // Renders a page to a PNG beside the PDF and gives its path.
    QString renderPng(int page, int dotsPerInch = 100) const;
    // The texts of the QR codes that zbarimg reads on the page rendered at 150 dots per inch, in its order.
    QStringList qrCodes(int page) const;

private:
    QString info(const QString& key) const;

    QString m_path;
};
