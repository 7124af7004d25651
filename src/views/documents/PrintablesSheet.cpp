/*
 * Lays out the sheet of documents to print, has them saved at its first showing and tells how the
 * save went. The path runs from showEvent() to the coordinator, back through saveFinished(), which
 * fills either m_saved or m_failure, and on to refresh(), which sets the visible widgets from
 * status(). The state is derived from those two optionals and is never stored by itself. Leaving
 * for the next step goes through continueToPlay(), whether by button or key, and waits for the end
 * of the save. Previews open through a second presenter over this sheet and do not touch the save.
 */
#include "views/documents/PrintablesSheet.h"

#include "app/FolderReveal.h"
#include "app/GameNightStep.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "model/Text.h"
#include "views/documents/PrintableButton.h"
#include "views/documents/ThemedPanel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyAction.h"
#include "views/look/BusyIcon.h"
#include "views/look/RowOrColumn.h"
#include "views/settings/ThemedLabel.h"
#include "views/settings/ThemedSymbol.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <array>

namespace
{
constexpr int sheetWidth = 760;
constexpr int sheetHeight = 480;

// A row of the sheet with its tooltip. The help is a plain char pointer to UTF-8 text and is
// decoded with fromUtf8() when the button is made.
struct PrintableRow
{
    PrintableButton::Row row;
    const char* help;
};

// Built at the first call and shared afterwards. The sentence "Les 3 documents sont enregistrés"
// in makeSavedBox() counts these rows by hand, so a row added or removed here means changing that
// text too.
const std::array<PrintableRow, 3>& printableRows()
{
    static const std::array<PrintableRow, 3> rows{{
        {{QStringLiteral("Bons de lot"), QStringLiteral("à donner au gagnant du lot"), ExportKind::prizeVouchers},
         "Consulter les bons de lot (PDF, 3 par feuille A4), à donner au gagnant de chaque lot"},
        {{QStringLiteral("Étiquettes"), QStringLiteral("à coller sur chaque lot"), ExportKind::labels},
         "Consulter les étiquettes des lots (PDF, 4 par A4 paysage), à coller sur chaque lot"},
        {{QStringLiteral("Feuille de l’animateur"),
          QStringLiteral("les lots de chaque partie"),
          ExportKind::programSheet},
         "Consulter la feuille de l’animateur (PDF, une page par partie) : numéro de lot, tirage et contenu"},
    }};
    return rows;
}

// The failure sentence around the description of the error, which ends with its own full stop.
QString failureSentence(QString description)
{
    // The sentence goes on after the description and adds a full stop itself, so one at the end is
    // dropped: "Disque plein." gives "… enregistrés : Disque plein. Vous pouvez…" rather than two
    // stops in a row.
    if (description.endsWith(u'.')) {
        description.chop(1);
    }
    return QStringLiteral("Les documents n’ont pas pu être enregistrés : ") + description +
           QStringLiteral(". Vous pouvez les consulter et les imprimer ci-dessus, ou changer de dossier dans Réglages "
                          "› Application › «\u00A0Dossier des documents\u00A0».");
}

// Used for the texts that may be longer than a line: the sheet has a fixed width, so they must
// grow downwards.
ThemedLabel* wrappingLabel(AdminThemed& look, const QString& text, const QFont& font, QColor AdminTheme::*role)
{
    auto* label = new ThemedLabel(look, text, font, role);
    label->setWordWrap(true);
    return label;
}
} // namespace

SheetPresenter::Content PrintablesSheet::content(const PrintablesSheetServices& services)
{
    // The services are copied into the factory, which may run after the caller's struct is gone.
    // The copy still holds references, so the objects behind them must be alive when the sheet is
    // made and for as long as it is used.
    return [services](QDialog& sheet) {
        return new PrintablesSheet(services, sheet);
    };
}

PrintablesSheet::PrintablesSheet(const PrintablesSheetServices& services, QDialog& sheet, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_sheet(sheet)
    , m_continuing(new BusyFlag(this))
    , m_previewSheet(std::make_unique<SheetPresenter>(services.look, sheet))
{
    setObjectName(QStringLiteral("printablesSheet"));
    setFixedSize(sheetWidth, sheetHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 32, 28, 32);
    column->setSpacing(20);
    column->addWidget(makeHeader());
    // Without an open loto there is nothing to preview, and the sheet has its header, status area
    // and buttons but no rows.
    if (GameNight* night = services.interface.ctl().night()) {
        column->addWidget(makeRows(*night));
    }
    // All three status widgets stand in the column from the start, and refresh() shows one of them
    // at a time. Making them here also sets the label pointers that refresh() writes to.
    m_savingRow = makeSavingRow();
    m_savedBox = makeSavedBox();
    m_failureRow = makeFailureRow();
    for (QWidget* status : {m_savingRow, m_savedBox, m_failureRow}) {
        column->addWidget(status);
    }
    column->addStretch(1);
    column->addWidget(makeButtons());
    connect(&services.look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    // Raising or lowering the flag changes canContinue(), so the button's enabled state has to be
    // worked out again.
    connect(m_continuing, &BusyFlag::changed, this, &PrintablesSheet::refresh);
    // Must come after every make function: refresh() uses m_savingRow, m_savedBox, m_failureRow,
    // their labels and m_continue without checking them for null.
    refresh();
}

QWidget* PrintablesSheet::makeHeader()
{
    AdminThemed& look = m_services.look;
    auto* header = new QWidget;
    auto* lines = new QVBoxLayout(header);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    lines->addWidget(new ThemedLabel(
        look, QStringLiteral("À imprimer avant le loto"), adminFont(26, AdminWeight::heavy), &AdminTheme::ink));
    lines->addWidget(
        wrappingLabel(look,
                      QStringLiteral("Les fournisseurs, produits ou lots ont changé : voici les documents à jour."),
                      adminFont(14),
                      &AdminTheme::inkSecondary));
    return header;
}

QWidget* PrintablesSheet::makeRows(GameNight& night)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("printableRows"));
    auto* layout = new RowOrColumn({10, 10, false}, holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const PrintableRow& printable : printableRows()) {
        // The button keeps its own copy of the row but only a reference to the night.
        auto* button = new PrintableButton(m_services.look,
                                           m_services.interface,
                                           m_services.defaults,
                                           printable.row,
                                           night,
                                           [this](const ExportPreview& p) { openPreview(p); });
        button->setToolTip(QString::fromUtf8(printable.help));
        layout->addWidget(button);
    }
    return holder;
}

QWidget* PrintablesSheet::makeSavingRow()
{
    AdminThemed& look = m_services.look;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("savingRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 16, 16, 16);
    line->setSpacing(10);
    auto* spinner = new BusyIcon(look, QString());
    // Busy for good: refresh() hides the whole row when the save is over, and the spinner itself
    // is never told to stop.
    spinner->setBusy(true);
    setForeground(*spinner, look.theme().inkSecondary);
    line->addWidget(spinner);
    line->addWidget(new ThemedLabel(
        look, QStringLiteral("Enregistrement des documents…"), adminFont(14), &AdminTheme::inkSecondary));
    line->addStretch(1);
    return row;
}

QWidget* PrintablesSheet::makeSavedBox()
{
    AdminThemed& look = m_services.look;
    auto* box = new ThemedPanel(look, &AdminTheme::primaryPale);
    box->setObjectName(QStringLiteral("savedBox"));
    box->setRadius(14);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(
        new ThemedSymbol(look, QStringLiteral("folder.fill"), 24, 26, &AdminTheme::primary), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(wrappingLabel(look,
                                   QStringLiteral("Les 3 documents sont enregistrés dans le dossier :"),
                                   adminFont(14, AdminWeight::semibold),
                                   &AdminTheme::ink));
    // Empty until refresh() has a saved folder to name. The text can be selected by mouse and
    // keyboard, so that the place can be copied.
    m_place = wrappingLabel(look, QString(), adminFont(14, AdminWeight::bold), &AdminTheme::ink);
    m_place->setObjectName(QStringLiteral("placeLabel"));
    m_place->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    texts->addWidget(m_place);
    m_note = wrappingLabel(look, QString(), adminFont(12), &AdminTheme::inkMuted);
    m_note->setObjectName(QStringLiteral("noteLabel"));
    texts->addWidget(m_note);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    auto* reveal = new AdminButton(look, AdminButtonKind::secondary, revealFolderButtonTitle());
    reveal->setObjectName(QStringLiteral("revealButton"));
    reveal->setFont(adminFont(13, AdminWeight::semibold));
    connect(reveal, &QAbstractButton::clicked, this, [this] {
        // The box is hidden until m_saved is set, but the optional is still checked before its
        // folder is read.
        if (m_saved) {
            m_services.folders.reveal(m_saved->folder);
        }
    });
    row->addWidget(reveal, 0, Qt::AlignTop);
    return box;
}

QWidget* PrintablesSheet::makeFailureRow()
{
    AdminThemed& look = m_services.look;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("failureRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new ThemedSymbol(look, QStringLiteral("exclamationmark.triangle.fill"), 13, 15, &AdminTheme::alert),
                    0,
                    Qt::AlignTop);
    // Left empty here; refresh() writes the failure sentence into it.
    m_failureLabel = wrappingLabel(look, QString(), adminFont(13), &AdminTheme::alert);
    m_failureLabel->setObjectName(QStringLiteral("failureLabel"));
    line->addWidget(m_failureLabel, 1);
    return row;
}

QWidget* PrintablesSheet::makeButtons()
{
    AdminThemed& look = m_services.look;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addStretch(1);
    auto* cancel = new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Annuler"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFont(adminFont(15, AdminWeight::bold));
    cancel->setToolTip(QStringLiteral("Rester à l’étape 2"));
    // The dialog's own Escape does the same.
    connect(cancel, &QAbstractButton::clicked, &m_sheet, &QDialog::reject);
    line->addWidget(cancel);

    // The button has no title of its own because the label widget below shows the text and the
    // arrow. That is why the accessible name is set separately.
    m_continue = new AdminButton(look, AdminButtonKind::primary, QString());
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setToolTip(QStringLiteral("Passer à l’étape 3, Jouer"));
    auto* label = new QWidget;
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(10);
    auto* text = new QLabel(QStringLiteral("Continuer"));
    text->setFont(adminFont(15, AdminWeight::bold));
    text->setForegroundRole(QPalette::ButtonText);
    labelRow->addWidget(text);
    auto* arrow = new BusyIcon(look, QStringLiteral("arrow.right"));
    arrow->setFont(adminFont(15, AdminWeight::bold));
    arrow->setForegroundRole(QPalette::ButtonText);
    // The arrow follows the same flag that blocks a second "Continuer", so the sign of work and
    // the block start and end together.
    connect(m_continuing, &BusyFlag::changed, arrow, &BusyIcon::setBusy);
    labelRow->addWidget(arrow);
    m_continue->setLabelWidget(label);
    m_continue->setAccessibleName(QStringLiteral("Continuer"));
    connect(m_continue, &QAbstractButton::clicked, this, &PrintablesSheet::continueToPlay);
    line->addWidget(m_continue);
    // Return and the keypad's Enter are two different keys for Qt. The shortcuts call
    // continueToPlay() directly, past the button and its disabled state, so that method has to
    // check canContinue() itself.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, &PrintablesSheet::continueToPlay);
    }
    return row;
}

void PrintablesSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown several times, for instance when its window comes back from the
    // taskbar. The flag keeps the save to the first showing.
    if (m_saveStarted) {
        return;
    }
    m_saveStarted = true;
    m_services.interface.savePrintablesShortly(
        *this, [this](const Interface::PrintablesOutcome& outcome) { saveFinished(outcome.saved, outcome.failure); });
}

void PrintablesSheet::saveFinished(const std::optional<SavedDocuments>& saved, const QString& failure)
{
    // Exactly one of the two members is set, and that takes status() out of saving. An empty
    // description still sets m_failure, so a failure without a text also shows its row and frees
    // "Continuer".
    if (saved) {
        m_saved = saved;
    } else {
        m_failure = failureSentence(failure);
    }
    refresh();
}

PrintablesSheet::Status PrintablesSheet::status() const
{
    // A saved result wins over a failure, and with neither the save is taken to be still running.
    if (m_saved) {
        return Status::saved;
    }
    return m_failure ? Status::failed : Status::saving;
}

bool PrintablesSheet::canContinue() const
{
    // A failed save does not block the way: the state must merely differ from saving, and no
    // earlier "Continuer" may be under way.
    return !m_continuing->isUp() && status() != Status::saving;
}

void PrintablesSheet::continueToPlay()
{
    // Reached from the shortcuts even while the button is disabled, so an early or repeated Return
    // ends here.
    if (!canContinue()) {
        return;
    }
    // The action does not capture this sheet's widget, which may be gone when it runs. The dialog
    // is watched by a QPointer, and the navigator's reference is bound to the object itself rather
    // than to a member of this sheet.
    busyAction(*m_continuing, [sheet = QPointer<QDialog>(&m_sheet), &navigator = m_services.navigator] {
        // Closed meanwhile by "Annuler": the organiser stays where he is.
        if (!sheet) {
            return;
        }
        // The dialog is accepted first and the step changes after it. The navigator is reached
        // through the captured reference, so this line may cost the sheet its life without harm to
        // the next.
        sheet->accept();
        navigator.show(GameNightStep::play);
    });
}

void PrintablesSheet::openPreview(const ExportPreview& preview)
{
    m_preview = preview;
    // The request's id, as text, tells the presenter which preview this is. The builder holds its
    // own copy of the request, so it does not depend on m_preview still being the same.
    m_previewSheet->show(
        uuidText(preview.id),
        [this, preview](QDialog& sheet) { return m_services.preview(sheet, preview); },
        [this, id = preview.id] {
            // Clears the request only if it is still the one that closed. If preview A is replaced
            // by B and A's closing is reported afterwards, the ids differ and B stays in
            // m_preview.
            if (m_preview && m_preview->id == id) {
                m_preview.reset();
            }
        });
}

void PrintablesSheet::refresh()
{
    // Read once, so that the three rows are set from the same state and exactly one of them is
    // visible.
    const Status now = status();
    m_savingRow->setVisible(now == Status::saving);
    m_savedBox->setVisible(now == Status::saved);
    m_failureRow->setVisible(now == Status::failed);
    // The place and the note exist only after a successful save. The sentence on replaced versions
    // comes in front when the save reports that it replaced some.
    if (m_saved) {
        m_place->setText(m_saved->place);
        m_note->setText(
            (m_saved->replaced ? QStringLiteral("Les versions précédentes ont été remplacées. ") : QString()) +
            QStringLiteral("Le dossier se change dans Réglages › Application › «\u00A0Dossier des documents\u00A0»."));
    }
    // Empty while there is no failure, when the row is hidden anyway.
    m_failureLabel->setText(m_failure.value_or(QString()));
    m_continue->setEnabled(canContinue());
    // The wrapped texts of the status area changed height: the column measures them again.
    for (QWidget* status : {m_savedBox, m_failureRow}) {
        status->updateGeometry();
    }
    layout()->invalidate();
}

void PrintablesSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The sheet paints its own ground from the current theme, which is why a change of theme asks
    // for a repaint.
    painter.fillRect(rect(), m_services.look.theme().background);
}
