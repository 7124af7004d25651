#include "app/DocumentPrinter.h"

#include "app/PdfPrinting.h"

#include <QPrintDialog>

#include <memory>
#include <utility>

DialogDocumentPrinter::~DialogDocumentPrinter()
{
    delete m_dialog.data();
}

void DialogDocumentPrinter::print(const QByteArray& pdf,
                                  const QString& jobTitle,
                                  QWidget& over,
                                  std::function<void(PrintOutcome)> done)
{
    // One job at a time: the printer set-up is shared.
    if (m_dialog) {
        done(PrintOutcome::cancelled);
        return;
    }
    m_printer.setDocName(jobTitle);
    auto* dialog = new QPrintDialog(&m_printer, &over);
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(jobTitle);
    // One answer per dialog: accepted and printed, or not.
    auto answer = std::make_shared<std::function<void(PrintOutcome)>>(std::move(done));
    QObject::connect(dialog, &QDialog::accepted, dialog, [this, pdf, answer] {
        if (*answer) {
            std::exchange(*answer, {})(printPdf(m_printer, pdf) ? PrintOutcome::printed : PrintOutcome::failed);
        }
    });
    QObject::connect(dialog, &QDialog::rejected, dialog, [answer] {
        if (*answer) {
            std::exchange(*answer, {})(PrintOutcome::cancelled);
        }
    });
    dialog->open();
}
