#pragma once

#include "app/ExportPreview.h"

#include <QByteArray>
#include <QWidget>

#include <functional>
#include <optional>

class AdminButton;
class AdminThemed;
class BusyFlag;
class DocumentPrinter;
struct PrintResult;
class Interface;
class QDialog;
class QLabel;
class QVBoxLayout;

// What the preview sheet needs; all outlive it.
struct ExportPreviewServices
{
    AdminThemed& look;
    Interface& interface;
    DocumentPrinter& printer;
    // Makes the document's bytes in memory and throws when it cannot; the coordinator's documentData.
    std::function<QByteArray(GameNight& night, ExportKind kind)> documentData;

    static ExportPreviewServices of(AdminThemed& look, Interface& interface, DocumentPrinter& printer);
};

// The sheet that shows one document of a loto before it is printed or saved: its pages, or the text of the
// JSON data. The document is made once, just after the sheet first shows (a progress indicator until then),
// and kept: printing uses those bytes, saving makes the document again through the coordinator.
// "Imprimer…" (not for the JSON data) prints through the printer set-up of the run, busy until the printer
// has the job, and records a printable as printed only once the print server took the job or the pages went
// into a file, telling under its header what the print has to say; "Enregistrer…" hands over to the coordinator's
// export; "Fermer" and Escape close the sheet.
class ExportPreviewSheet final : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        preparing,
        shown,
        failed
    };

    // The content of a preview sheet, for the admin window's preview and the printables sheet's own.
    static std::function<QWidget*(QDialog& sheet, const ExportPreview& preview)>
    content(const ExportPreviewServices& services);

    ExportPreviewSheet(const ExportPreviewServices& services,
                       const ExportPreview& preview,
                       QDialog& sheet,
                       QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ExportPreviewSheet)

    State state() const;
    const std::optional<QByteArray>& data() const { return m_data; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    void print();
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makePrintNote();
    void prepare();
    void showDocument(QWidget* content);
    QWidget* makeJsonText(const QByteArray& bytes);
    QWidget* makeError(const QString& text);
    // A cancelled print leaves everything as it was.
    void printEnded(ExportKind kind, const PrintResult& result);

    ExportPreviewServices m_services;
    ExportPreview m_preview;
    QDialog& m_sheet;
    std::optional<QByteArray> m_data;
    std::optional<QString> m_errorMessage;
    bool m_preparationStarted = false;
    AdminButton* m_print = nullptr;
    // Up from "Imprimer…" until the print has ended.
    BusyFlag* m_printing = nullptr;
    // What the last print has to say (a job waiting in a stopped queue, where the file went): here, where the
    // organiser looks, and not under the sheet.
    QWidget* m_printNote = nullptr;
    QLabel* m_printNoteText = nullptr;
    QWidget* m_area = nullptr;
    QVBoxLayout* m_areaLayout = nullptr;
    QWidget* m_shown = nullptr;
};
