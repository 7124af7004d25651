#pragma once

#include <QByteArray>
#include <QPointer>
#include <QPrinter>
#include <QString>

#include <functional>

class QPrintDialog;
class QWidget;

// How a print ended: every page reached the printer, the user said no, or the printer did not take the job.
enum class PrintOutcome
{
    printed,
    cancelled,
    failed
};

// Prints a PDF document; tests give one that prints into a PDF file without asking.
class DocumentPrinter
{
public:
    virtual ~DocumentPrinter() = default;

    // Returns at once; `done` later learns how the print ended. `over` is the window the question stands over.
    virtual void
    print(const QByteArray& pdf, const QString& jobTitle, QWidget& over, std::function<void(PrintOutcome)> done) = 0;

protected:
    DocumentPrinter() = default;
    Q_DISABLE_COPY_MOVE(DocumentPrinter)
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
               std::function<void(PrintOutcome)> done) override;

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPointer<QPrintDialog> m_dialog;
};
