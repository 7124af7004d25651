/*
 * Prints a PDF through a system dialog, then hands it to a print queue or a file without blocking
 * the window. DialogDocumentPrinter::print opens the dialog on its shared printer; acceptance
 * passes that printer to PrintDelivery::deliver, which picks the route, and runAside does the work
 * on a thread of its own. The result returns through the event loop of m_receiver's thread, and
 * m_sending stays set until then, which is what turns a second job away.
 */
#include "app/DocumentPrinter.h"

#include "app/PdfPrinting.h"
#include "app/PdfPrintingCups.h"
#include "model/Quoted.h"

#include <QPrintDialog>
#include <QPrintEngine>
#include <QThread>
#include <QtPrintSupport/private/qcups_p.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using JobOptions = std::vector<std::pair<QByteArray, QByteArray>>;

QString failedText()
{
    return QStringLiteral("L’impression n’a pas abouti : vérifiez l’imprimante, puis recommencez.");
}

QByteArray sides(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto:
        // The server's "sides" option has no automatic value, so the page orientation decides the
        // edge here.
        return printer.pageLayout().orientation() == QPageLayout::Landscape ? "two-sided-short-edge"
                                                                            : "two-sided-long-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

// The dialog's choices, as Qt's own print engine gives them to the server.
JobOptions jobOptions(const QPrinter& printer)
{
    JobOptions options;
    options.emplace_back("media", printer.pageLayout().pageSize().key().toUtf8());
    // Each page keeps its own orientation and is fitted onto the paper.
    options.emplace_back("print-scaling", "fit");
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies()) {
            options.emplace_back("Collate", "True");
        }
    }
    // A first page of 0 means no range was set. The maximum keeps the range from running
    // backwards: 2 and 5 give "2-5", 3 and 0 give "3-3".
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        options.emplace_back("page-ranges",
                             QByteArray::number(printer.fromPage()) + '-' +
                                 QByteArray::number(std::max(printer.fromPage(), printer.toPage())));
    }
    options.emplace_back("sides", sides(printer));
    // Qt keeps the dialog's other choices (a list of pages, odd or even pages, pages per sheet, banners…) as
    // server options of the printer.
    const QStringList more = printer.printEngine()->property(PPK_CupsOptions).toStringList();
    // The list is flat, name then value: four entries make two options. A last name without a
    // value is left out.
    for (qsizetype i = 0; i + 1 < more.size(); i += 2) {
        options.emplace_back(more.at(i).toUtf8(), more.at(i + 1).toUtf8());
    }
    return options;
}

PrintResult resultOf(const CupsPrintAnswer& answer, const QString& queue)
{
    switch (answer.status) {
    case CupsPrintAnswer::Status::accepted:
        return {PrintOutcome::printed, {}};
    case CupsPrintAnswer::Status::held:
        return {PrintOutcome::held,
                QStringLiteral("L’imprimante ") + quoted(queue) +
                    QStringLiteral(" est arrêtée : le document attend dans sa file et sortira quand elle "
                                   "reprendra. Il n’est pas compté comme imprimé.")};
    case CupsPrintAnswer::Status::notAccepting:
        return {PrintOutcome::failed,
                QStringLiteral("L’imprimante ") + quoted(queue) +
                    QStringLiteral(" refuse les documents pour le moment : rien n’a été imprimé.")};
    case CupsPrintAnswer::Status::missing:
        return {PrintOutcome::failed,
                QStringLiteral("L’imprimante ") + quoted(queue) +
                    QStringLiteral(" n’existe plus : rien n’a été imprimé. Choisissez-en une autre, puis "
                                   "recommencez.")};
    // Shares the general text below; the reason the server gave goes only to the log, in
    // deliver().
    case CupsPrintAnswer::Status::failed:
        break;
    }
    return {PrintOutcome::failed, failedText()};
}

PrintResult printIntoFile(QPrinter& printer, const QByteArray& pdf)
{
    if (!printPdf(printer, pdf)) {
        return {PrintOutcome::failed, failedText()};
    }
    return {PrintOutcome::printed,
            QStringLiteral("Document imprimé dans le fichier ") + quoted(printer.outputFileName()) +
                QStringLiteral(".")};
}
} // namespace

PrintDelivery::PrintDelivery() = default;

// The running work uses this object and, for a file, the caller's printer, so destruction blocks
// until the thread has ended.
PrintDelivery::~PrintDelivery()
{
    if (m_sending) {
        m_sending->wait();
    }
}

// Refusals call `done` at once, inside this call; otherwise it runs later, from the event loop.
// When printing into a file, the printer is held by reference and must outlive the work.
void PrintDelivery::deliver(QPrinter& printer, const QByteArray& pdf, std::function<void(PrintResult)> done)
{
    if (m_sending) {
        done({PrintOutcome::failed, failedText()});
        return;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // Qt paints onto a printer from any thread; nothing else touches this one until the answer is back.
        runAside([&printer, pdf] { return printIntoFile(printer, pdf); }, std::move(done));
        return;
    }
    // With no queue the server would pick its default one, which nobody chose.
    if (printer.printerName().isEmpty()) {
        done({PrintOutcome::failed, failedText()});
        return;
    }
    // Everything needed from the printer is copied here, on the calling thread, so the worker
    // reads only the request.
    CupsPrintRequest request{printer.printerName(), printer.docName(), pdf, jobOptions(printer)};
    runAside(
        [request = std::move(request)] {
            const CupsPrintAnswer answer = sendToCups(request);
            if (answer.status == CupsPrintAnswer::Status::failed) {
                qWarning("print job for %s failed: %s", qUtf8Printable(request.queue), qUtf8Printable(answer.reason));
            }
            return resultOf(answer, request.queue);
        },
        std::move(done));
}

void PrintDelivery::runAside(std::function<PrintResult()> work, std::function<void(PrintResult)> done)
{
    m_sending.reset(QThread::create([this, work = std::move(work), done = std::move(done)] {
        // `result = work()` is evaluated on the worker thread while this closure is being built;
        // only the finished result is posted to m_receiver's thread.
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, result = work(), done] {
                // The worker may still be returning from its post, and a QThread must not be
                // deleted while it runs.
                m_sending->wait();
                // Cleared before the answer, so that `done` can start another delivery straight
                // away. This closure has its own copy of `done`, which outlives the thread object.
                m_sending.reset();
                done(result);
            },
            Qt::QueuedConnection);
    }));
    m_sending->start();
}

DialogDocumentPrinter::~DialogDocumentPrinter()
{
    // The dialog works on m_printer, so it has to go before the members do. Deleting null does
    // nothing when no dialog is left.
    delete m_dialog.data();
}

void DialogDocumentPrinter::print(const QByteArray& pdf,
                                  const QString& jobTitle,
                                  QWidget& over,
                                  std::function<void(PrintResult)> done)
{
    // One job at a time: the printer set-up is shared.
    if (m_dialog || m_delivery.isSending()) {
        done({PrintOutcome::cancelled, {}});
        return;
    }
    m_printer.setDocName(jobTitle);
    auto* dialog = new QPrintDialog(&m_printer, &over);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(jobTitle);
    // One answer per dialog: accepted and handed over, or not.
    auto answer = std::make_shared<std::function<void(PrintResult)>>(std::move(done));
    QObject::connect(dialog, &QDialog::accepted, dialog, [this, pdf, answer] {
        if (*answer) {
            m_delivery.deliver(m_printer, pdf, std::exchange(*answer, {}));
        }
    });
    QObject::connect(dialog, &QDialog::rejected, dialog, [answer] {
        if (*answer) {
            std::exchange(*answer, {})({PrintOutcome::cancelled, {}});
        }
    });
    // Returns at once; the choice arrives later through the two signals connected above.
    dialog->open();
}
