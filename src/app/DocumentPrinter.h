#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>

class QPrintDialog;
class QThread;
class QWidget;

// How a print ended: the print server took the job or the pages went into a file, the job waits in a
// stopped queue, the user said no, or nothing was printed.
enum class PrintOutcome
{
    printed,
    held,
    cancelled,
    failed
};

// The end of a print and what to tell the user about it, in French: where the file went, why the job
// waits, why nothing was printed. Empty when there is nothing to say.
struct PrintResult
{
    PrintOutcome outcome = PrintOutcome::cancelled;
    QString message;
};

// Prints a PDF document; tests give one that prints into a PDF file without asking.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // Returns at once; `done` later learns how the print ended, on the main thread. `over` is the window the
    // question stands over.
    virtual void
    print(const QByteArray& pdf, const QString& jobTitle, QWidget& over, std::function<void(PrintResult)> done) = 0;

protected:
    DocumentPrinter() = default;
    Q_DISABLE_COPY_MOVE(DocumentPrinter)
};

// Prints on a printer that a print dialog has set up, off the main thread so the window stays live: a queue
// of the print server gets the document itself through libcups, with the dialog's copies, pages, sides and
// paper; a print into a file paints the pages into it. One document at a time, on a printer that nothing else
// touches until the answer is back.
class PrintDelivery final
{
public:
    PrintDelivery();
    // Waits for a document still on its way to the print server.
    ~PrintDelivery();
    Q_DISABLE_COPY_MOVE(PrintDelivery)

    bool isSending() const { return m_sending != nullptr; }
    // `done` runs once, on the main thread, never after the delivery is gone.
    void deliver(QPrinter& printer, const QByteArray& pdf, std::function<void(PrintResult)> done);

private:
    // Runs the work on a thread of its own and gives its result to `done` on the main thread.
    void runAside(std::function<PrintResult()> work, std::function<void(PrintResult)> done);

    // The sending thread's answer comes back through it, on the main thread.
    QObject m_receiver;
    std::unique_ptr<QThread> m_sending;
};

// The platform's print dialog, window-modal over the sheet that prints, with one printer set-up for the whole
// run: the printer, paper and options chosen for one document are offered again for the next.
class DialogDocumentPrinter final : public DocumentPrinter
{
public:
    DialogDocumentPrinter() = default;
    // A dialog still open when the run ends goes with the printer it sets up.
    ~DialogDocumentPrinter() override;
    void print(const QByteArray& pdf,
               const QString& jobTitle,
               QWidget& over,
               std::function<void(PrintResult)> done) override;

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPointer<QPrintDialog> m_dialog;
    PrintDelivery m_delivery;
};
