#pragma once

#include "app/DocumentPrinter.h"
#include "app/PdfPrinting.h"

#include <QPageLayout>
#include <QPageSize>

#include <vector>

// The print dialog of the tests: answers at once, as a user who accepts (printing into a PDF file on A4
// portrait paper) or cancels. One printer set-up serves every job, as in the application. A file in a folder
// that does not exist makes the printer fail to start.
class PdfFilePrinter final : public DocumentPrinter
{
public:
    explicit PdfFilePrinter(const QString& outputFile)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setPageSize(QPageSize(QPageSize::A4));
        m_printer.setPageOrientation(QPageLayout::Portrait);
        setOutputFile(outputFile);
    }

    void setOutputFile(const QString& path) { m_printer.setOutputFileName(path); }

    void
    print(const QByteArray& pdf, const QString& jobTitle, QWidget&, std::function<void(PrintOutcome)> done) override
    {
        jobTitles.push_back(jobTitle);
        if (cancels) {
            done(PrintOutcome::cancelled);
            return;
        }
        m_printer.setDocName(jobTitle);
        done(printPdf(m_printer, pdf) ? PrintOutcome::printed : PrintOutcome::failed);
    }

    bool cancels = false;
    std::vector<QString> jobTitles;

private:
    QPrinter m_printer{QPrinter::HighResolution};
};
