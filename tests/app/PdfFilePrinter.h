#pragma once

#include "app/DocumentPrinter.h"

#include <QPageLayout>
#include <QPageSize>

#include <vector>

// The print dialog of the tests: answers at once, as a user who accepts or cancels, and hands the document
// over as the application does. It prints into a PDF file on A4 portrait paper, or onto a queue of the print
// server when told one. One printer set-up serves every job, as in the application. A file in a folder that
// does not exist makes the printer fail to start.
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

    void setOutputFile(const QString& path)
    {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(path);
    }
    // A queue the print server lists, as the dialog leaves it chosen.
    void setQueue(const QString& queue)
    {
        m_printer.setOutputFileName(QString());
        m_printer.setOutputFormat(QPrinter::NativeFormat);
        m_printer.setPrinterName(queue);
    }
    QPrinter& printer() { return m_printer; }

    void print(const QByteArray& pdf, const QString& jobTitle, QWidget&, std::function<void(PrintResult)> done) override
    {
        jobTitles.push_back(jobTitle);
        if (cancels) {
            done({PrintOutcome::cancelled, {}});
            return;
        }
        m_printer.setDocName(jobTitle);
        m_delivery.deliver(m_printer, pdf, std::move(done));
    }

    bool cancels = false;
    std::vector<QString> jobTitles;

private:
    QPrinter m_printer{QPrinter::HighResolution};
    PrintDelivery m_delivery;
};
