/*
 * Shows one document of a loto in a dialog, and lets it be printed, saved or closed. The
 * constructor builds the header, the print note and a document area holding a progress indicator;
 * the first show event then queues prepare, which replaces the indicator with the pages, the JSON
 * text or an error message. The state is not stored but derived from m_data and m_errorMessage.
 * Printing needs the bytes prepare kept, and its result comes back through a callback to
 * printEnded, which frees the button again and updates the note.
 */
#include "views/documents/ExportPreviewSheet.h"

#include "app/DocumentFileError.h"
#include "app/DocumentPrinter.h"
#include "app/DocumentsFolder.h"
#include "app/Interface.h"
#include "model/GameNight.h"
#include "views/documents/ExportKindTexts.h"
#include "views/documents/PdfPagesView.h"
#include "views/documents/ThemedPanel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/look/BusyIcon.h"
#include "views/settings/ThemedLabel.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int sheetWidth = 900;
constexpr int sheetHeight = 700;

// DejaVu Sans Mono from the files of fonts-dejavu-core, like the window's own face.
QFont monospacedFont(int pixelSize)
{
    // The static initialiser registers the font file once per run. When the file cannot be loaded
    // the list of families is empty, and the font is asked for by its name instead.
    static const QString family = [] {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

AdminButton* headerButton(AdminThemed& look, AdminButtonKind kind, const QString& title, const char* name)
{
    auto* button = new AdminButton(look, kind, title);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(adminFont(14));
    return button;
}
} // namespace

ExportPreviewServices ExportPreviewServices::of(AdminThemed& look, Interface& interface, DocumentPrinter& printer)
{
    // The function holds the interface by reference, so it must not be called once the interface
    // is gone.
    return {look, interface, printer, [&interface](GameNight& night, ExportKind kind) {
                return interface.documentData(night, kind);
            }};
}

std::function<QWidget*(QDialog&, const ExportPreview&)>
ExportPreviewSheet::content(const ExportPreviewServices& services)
{
    // The services are copied into the function, so it can outlive the argument it was made from;
    // the objects they refer to must still live when it is called. The new sheet has no parent
    // yet, and the caller has to place it.
    return [services](QDialog& sheet, const ExportPreview& preview) {
        return new ExportPreviewSheet(services, preview, sheet);
    };
}

ExportPreviewSheet::ExportPreviewSheet(const ExportPreviewServices& services,
                                       const ExportPreview& preview,
                                       QDialog& sheet,
                                       QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_preview(preview)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("exportPreviewSheet"));
    setFixedSize(sheetWidth, sheetHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader());
    // makeHeader has to run first, because it creates m_print. The pointer stays null for JSON
    // data, which then gets no print note either.
    if (m_print) {
        column->addWidget(makePrintNote());
    }
    m_area = new ThemedPanel(services.look, &AdminTheme::background);
    m_area->setObjectName(QStringLiteral("documentArea"));
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area, 1);
    auto* progress = new BusyIcon(services.look, QString());
    progress->setObjectName(QStringLiteral("progressIndicator"));
    progress->setBusy(true);
    setForeground(*progress, services.look.theme().inkMuted);
    // The indicator goes in as the first shown content, so that prepare replaces it the same way
    // as any other content.
    showDocument(progress);
}

QWidget* ExportPreviewSheet::makeHeader()
{
    AdminThemed& look = m_services.look;
    auto* header = new ThemedPanel(look, &AdminTheme::surface);
    header->setBorderEdges(Qt::BottomEdge);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(24, 16, 24, 16);
    row->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title =
        new ThemedLabel(look, exportKindTitle(m_preview.kind), adminFont(22, AdminWeight::heavy), &AdminTheme::ink);
    title->setObjectName(QStringLiteral("titleLabel"));
    titles->addWidget(title);
    auto* subtitle =
        new ThemedLabel(look,
                        m_preview.night->title() + QStringLiteral(" · ") + exportKindSubtitle(m_preview.kind),
                        adminFont(13),
                        &AdminTheme::inkMuted);
    subtitle->setObjectName(QStringLiteral("subtitleLabel"));
    // A long loto title wraps rather than push the buttons out of the sheet.
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    if (m_preview.kind != ExportKind::json) {
        m_print = headerButton(look, AdminButtonKind::secondary, QStringLiteral("Imprimer…"), "printButton");
        // Stays disabled until prepare has the bytes; after a failed preparation it is never
        // enabled.
        m_print->setEnabled(false);
        m_printing = new BusyFlag(this);
        m_print->setBusyFlag(m_printing);
        connect(m_print, &QAbstractButton::clicked, this, &ExportPreviewSheet::print);
        row->addWidget(m_print);
    }
    auto* save = headerButton(look, AdminButtonKind::secondary, QStringLiteral("Enregistrer…"), "saveButton");
    connect(save, &QAbstractButton::clicked, this, &ExportPreviewSheet::save);
    row->addWidget(save);
    auto* close = headerButton(look, AdminButtonKind::primary, QStringLiteral("Fermer"), "closeButton");
    // The dialog's own Escape does the same.
    connect(close, &QAbstractButton::clicked, &m_sheet, &QDialog::reject);
    row->addWidget(close);
    return header;
}

QWidget* ExportPreviewSheet::makePrintNote()
{
    AdminThemed& look = m_services.look;
    auto* note = new ThemedPanel(look, &AdminTheme::surface);
    note->setObjectName(QStringLiteral("printNote"));
    note->setBorderEdges(Qt::BottomEdge);
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(24, 10, 24, 10);
    m_printNoteText = new ThemedLabel(look, QString(), adminFont(13, AdminWeight::semibold), &AdminTheme::ink);
    m_printNoteText->setObjectName(QStringLiteral("printNoteLabel"));
    m_printNoteText->setWordWrap(true);
    // The message is shown literally, so characters such as < in a file name are not read as
    // markup.
    m_printNoteText->setTextFormat(Qt::PlainText);
    row->addWidget(m_printNoteText, 1);
    note->hide();
    m_printNote = note;
    return note;
}

ExportPreviewSheet::State ExportPreviewSheet::state() const
{
    // The error is tested first, and with neither an error nor data the document is still being
    // prepared.
    if (m_errorMessage) {
        return State::failed;
    }
    return m_data ? State::shown : State::preparing;
}

void ExportPreviewSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown several times. The flag is set before the timer is queued, so a second
    // show event arriving before prepare runs does not queue it again.
    if (m_preparationStarted || state() != State::preparing) {
        return;
    }
    m_preparationStarted = true;
    // Once the progress indicator is on screen.
    QTimer::singleShot(0, this, &ExportPreviewSheet::prepare);
}

// Any std::exception raised on the way ends as the failed state with its message in the document
// area; nothing is thrown on to the event loop for it.
void ExportPreviewSheet::prepare()
{
    GameNight& night = *m_preview.night;
    const ExportKind kind = m_preview.kind;
    try {
        QByteArray bytes = m_services.documentData(night, kind);
        // Made once for two refusals: empty bytes, and a PDF the pages view cannot read. Both name
        // the document by its file name.
        const DocumentFileError notMade(DocumentFileError::documentNotMade,
                                        DocumentsFolder::documentFileName(night, kind));
        if (bytes.isEmpty()) {
            throw notMade;
        }
        QWidget* shown = nullptr;
        if (kind == ExportKind::json) {
            shown = makeJsonText(bytes);
        } else {
            auto* pages = new PdfPagesView(bytes);
            if (!pages->isReadable()) {
                // The view has no parent yet, so nothing else would free it when the throw leaves
                // this block.
                delete pages;
                throw notMade;
            }
            shown = pages;
        }
        // The bytes are moved only after the view has been built from them; they must not be read
        // below this line. Setting m_data is what turns the state to shown.
        m_data = std::move(bytes);
        showDocument(shown);
        if (m_print) {
            m_print->setEnabled(true);
        }
    } catch (const std::exception& error) {
        m_errorMessage = QStringLiteral("Impossible de préparer le document : ") + userMessage(error);
        showDocument(makeError(*m_errorMessage));
    }
}

// Takes a widget without a parent, which the layout gives to the area, and retires the one shown
// before.
void ExportPreviewSheet::showDocument(QWidget* content)
{
    if (m_shown) {
        // Hidden at once so that it takes no room beside the new content, but deleted only when
        // control is back in the event loop.
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = content;
    // The indicator is recognised by the object name given in the constructor. It is centred at
    // its own size, while other content fills the area.
    const bool centred = content->objectName() == QStringLiteral("progressIndicator");
    m_areaLayout->addWidget(content, 1, centred ? Qt::AlignCenter : Qt::Alignment());
    content->show();
}

QWidget* ExportPreviewSheet::makeJsonText(const QByteArray& bytes)
{
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("jsonText"));
    text->setReadOnly(true);
    // Must follow setReadOnly, which sets the interaction flags itself; this call adds selection
    // by keyboard.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFrameShape(QFrame::NoFrame);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFont(monospacedFont(12));
    text->document()->setDocumentMargin(20);
    // Ill-formed UTF-8 reads as the replacement character.
    text->setPlainText(QString::fromUtf8(bytes));
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, m_services.look.theme().background);
    colours.setColor(QPalette::Text, m_services.look.theme().ink);
    text->setPalette(colours);
    return text;
}

QWidget* ExportPreviewSheet::makeError(const QString& message)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* label = new ThemedLabel(m_services.look, message, adminFont(14), &AdminTheme::alert);
    label->setObjectName(QStringLiteral("errorLabel"));
    label->setWordWrap(true);
    layout->addWidget(label);
    // The stretch takes the spare height and keeps the message at the top.
    layout->addStretch(1);
    return holder;
}

void ExportPreviewSheet::print()
{
    if (!m_data || m_printing->isUp()) {
        return;
    }
    // The flag goes up before the printer is called, so a second request meets the guard above
    // until printEnded lowers it.
    m_printing->setUp(true);
    m_print->setEnabled(false);
    // Clears what the previous print said, so an old message does not stand beside a new job.
    m_printNote->hide();
    // The spinner takes room beside the title.
    m_print->updateGeometry();
    const ExportKind kind = m_preview.kind;
    m_services.printer.print(*m_data,
                             printJobTitle(kind, m_preview.night->title()),
                             m_sheet,
                             [sheet = QPointer<ExportPreviewSheet>(this), kind](const PrintResult& result) {
                                 // The sheet can be destroyed before the print ends. The QPointer
                                 // is then null and the result is dropped.
                                 if (sheet) {
                                     sheet->printEnded(kind, result);
                                 }
                             });
}

void ExportPreviewSheet::printEnded(ExportKind kind, const PrintResult& result)
{
    // Lowered first, whatever the outcome, so that the organiser can print again after a failure
    // or a cancellation.
    m_printing->setUp(false);
    m_print->setEnabled(true);
    m_print->updateGeometry();
    Interface& interface = m_services.interface;
    switch (result.outcome) {
    case PrintOutcome::printed:
        interface.recordPrintedExport(kind, *m_preview.night);
        break;
    case PrintOutcome::failed:
        interface.setErrorMessage(result.message);
        // A failure is told through the interface's error message, and the note stays hidden as
        // print left it.
        return;
    case PrintOutcome::held:
    case PrintOutcome::cancelled:
        break;
    }
    m_printNoteText->setText(result.message);
    // An empty message leaves the note hidden instead of showing a blank strip.
    m_printNote->setVisible(!result.message.isEmpty());
}

// Uses neither m_data nor the state, so the button is enabled from the start and stays so after a
// failed preparation.
void ExportPreviewSheet::save()
{
    m_services.interface.exportDocument(*m_preview.night, m_preview.kind);
}
