/*
 * Writes PDF bytes to disk once, then answers questions about the document by running a
 * command-line tool on that file and parsing its output. Nothing is kept between calls, so asking
 * twice starts the tool twice. Single-word lookups search the word list, and QR reading works on
 * the PNG that page rendering leaves beside the PDF. Failures are reported as non-fatal test
 * expectations, so a query goes on and may return an empty or zero value.
 */
#include "PdfProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{
// Blocks for at most 60 seconds and returns whatever the program printed, even after a failed run.
// EXPECT is used because the ASSERT macros return without a value and do not compile in a function
// that gives a result.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    // The streamed part is evaluated only on failure, so standard error is read just when it is
    // needed for the message.
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pageArguments(int page)
{
    // Without a range the poppler tools go through the whole document, which is how page 0 comes
    // to mean all pages.
    if (page <= 0) {
        return {};
    }
    // First and last page are the same: page 2 gives "-f 2 -l 2".
    return {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
}
} // namespace

// A file of the same name is replaced, so two tests that should both leave their PDF need
// different names.
PdfProbe::PdfProbe(const QByteArray& pdf, const QString& fileName)
{
    const QString folder = QStringLiteral(LUDORA_TEST_OUTPUT_DIR);
    QDir().mkpath(folder);
    m_path = QDir(folder).filePath(fileName);
    // Closed when the constructor ends, which flushes the bytes before any tool opens the path.
    QFile file(m_path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << m_path.toStdString();
    file.write(pdf);
}

// Takes the first line that starts with the key and a colon, and drops the padding after it:
// "Pages:   2" gives "2". A key that is not printed gives an empty string.
QString PdfProbe::info(const QString& key) const
{
    const QString output = run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), m_path});
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char(':'))) {
            return line.mid(key.size() + 1).trimmed();
        }
    }
    return {};
}

int PdfProbe::pageCount() const
{
    // A missing or unreadable count becomes 0.
    return info(QStringLiteral("Pages")).toInt();
}

QSizeF PdfProbe::pageSize() const
{
    // "595 x 842 pts (A4)"
    static const QRegularExpression size(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(info(QStringLiteral("Page size")));
    // Without a match the result is a default QSizeF, whose sides are -1, so it equals no real
    // page size.
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString PdfProbe::title() const
{
    return info(QStringLiteral("Title"));
}

QString PdfProbe::creator() const
{
    return info(QStringLiteral("Creator"));
}

QString PdfProbe::text(int page, bool layout) const
{
    QStringList arguments = pageArguments(page);
    if (layout) {
        arguments.append(QStringLiteral("-layout"));
    }
    // The final "-" sends the text to standard output, where run() collects it, instead of to a
    // file.
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << m_path << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

QStringList PdfProbe::lines(int page, bool layout) const
{
    QStringList result;
    // pdftotext ends a page with a form feed; splitting there too keeps the last line of one page
    // apart from the first of the next.
    for (const QString& line : text(page, layout).split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        if (!line.trimmed().isEmpty()) {
            result.append(layout ? line.simplified() : line.trimmed());
        }
    }
    return result;
}

std::vector<PdfProbe::Word> PdfProbe::words(int page) const
{
    // The text group stops at the next "<", which works because pdftotext escapes that character
    // inside a word.
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    QStringList arguments = pageArguments(page);
    arguments << QStringLiteral("-bbox") << QStringLiteral("-enc") << QStringLiteral("UTF-8") << m_path
              << QStringLiteral("-");
    std::vector<Word> result;
    const QString output = run(QStringLiteral("pdftotext"), arguments);
    for (auto it = wordTag.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString text = match.captured(5);
        // "&amp;" must come last: a word printed as "&amp;lt;" stands for the text "&lt;", and
        // undoing the ampersand first would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.push_back({text,
                          match.captured(1).toDouble(),
                          match.captured(2).toDouble(),
                          match.captured(3).toDouble(),
                          match.captured(4).toDouble()});
    }
    return result;
}

PdfProbe::Word PdfProbe::word(int page, const QString& text) const
{
    // The comparison is exact, case included, and covers a single word: a text with a space in it
    // is spread over several entries.
    for (const Word& candidate : words(page)) {
        if (candidate.text == text) {
            return candidate;
        }
    }
    return {};
}

double PdfProbe::wordHeight(int page, const QString& text) const
{
    const Word found = word(page, text);
    // An absent word fails the test here; the zero coordinates of the empty word then give a
    // height of 0.
    EXPECT_FALSE(found.text.isEmpty()) << text.toStdString();
    return found.yMax - found.yMin;
}

int PdfProbe::imageCount(int page) const
{
    QStringList arguments = pageArguments(page);
    arguments << QStringLiteral("-list") << m_path;
    // One line per image after the headings; a transparency mask has a line of its own, of type "smask".
    static const QRegularExpression imageLine(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
    int count = 0;
    for (const QString& line : run(QStringLiteral("pdfimages"), arguments).split(QLatin1Char('\n'))) {
        // The pattern asks for two numbers and then the type "image", so headings and mask lines
        // add nothing.
        count += imageLine.match(line).hasMatch() ? 1 : 0;
    }
    return count;
}

QString PdfProbe::renderPng(int page, int dotsPerInch) const
{
    // "sheet.pdf" and page 2 give "sheet-page2". The resolution is not in the name, so rendering
    // the page again at another one overwrites the first PNG.
    const QString stem = QFileInfo(m_path).absolutePath() + QLatin1Char('/') + QFileInfo(m_path).completeBaseName() +
                         QStringLiteral("-page") + QString::number(page);
    QStringList arguments = pageArguments(page);
    // With -singlefile, pdftoppm adds no page number of its own, so the path returned below is the
    // one it wrote.
    arguments << QStringLiteral("-r") << QString::number(dotsPerInch) << QStringLiteral("-png")
              << QStringLiteral("-singlefile") << m_path << stem;
    run(QStringLiteral("pdftoppm"), arguments);
    return stem + QStringLiteral(".png");
}

QStringList PdfProbe::qrCodes(int page) const
{
    // run() does not fit here because it accepts exit code 0 alone, and a page without a code is a
    // valid answer.
    QProcess process;
    // The order of the two -S options matters: every kind of code is switched off, then QR codes
    // are switched on again.
    process.start(QStringLiteral("zbarimg"),
                  {QStringLiteral("--quiet"),
                   QStringLiteral("--raw"),
                   QStringLiteral("-Sdisable"),
                   QStringLiteral("-Sqrcode.enable"),
                   renderPng(page, 150)});
    const bool finished = process.waitForFinished(60000);
    // zbarimg exits with 4 when it finds no code at all.
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit &&
                (process.exitCode() == 0 || process.exitCode() == 4))
        << process.readAllStandardError().toStdString();
    QStringList codes = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The line break after the last code leaves an empty entry, which would otherwise count as a
    // code.
    codes.removeAll(QString());
    return codes;
}
