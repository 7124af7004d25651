/*
 * Builds a fixed-width form for one prize inside a dialog it is given, and closes that dialog with
 * accept or reject. The constructor chooses once between two bodies: a read-only list for a prize
 * that has items, or a text editor with a save button for any other. The members that belong to
 * the body not chosen stay null, and the later methods test them instead of asking for the kind
 * again. Saving hands the text to the engine, whose exceptions become a message in the form while
 * the dialog stays open.
 */
#include "views/sheets/PrizeEditor.h"

#include "app/Interface.h"
#include "documents/DocumentFormats.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/prepare/TightLabel.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// In pixels. Only the width is fixed, so the height can follow wrapped texts and the error line.
constexpr int sheetWidth = 520;

// Plain text is forced because QLabel otherwise guesses the format, and a text that looks like
// HTML would be rendered instead of shown as written.
QLabel* plainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setForeground(*label, colour);
    return label;
}

QLabel* wrappedLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    QLabel* label = plainLabel(text, font, colour, parent);
    label->setWordWrap(true);
    return label;
}
} // namespace

// The order matters in two places: m_composed reads the prize before any widget depends on it, and
// the save button is created after the body, since only then can its first enabled state be worked
// out from the editor.
PrizeEditor::PrizeEditor(AdminThemed& look, GameNightController& ctl, const PrizeEditing& editing, QDialog& sheet)
    : QWidget(&sheet)
    , m_ctl(ctl)
    , m_editing(editing)
    , m_sheet(sheet)
    , m_composed(editing.prize != nullptr && !editing.prize->items().empty())
    , m_number(new QLabel(this))
    , m_place(new QLabel(this))
    , m_error(new QLabel(this))
    , m_cancel(new AdminButton(look, AdminButtonKind::secondary, QStringLiteral("Annuler"), this))
{
    setObjectName(QStringLiteral("prizeEditor"));
    const AdminTheme& theme = look.theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(16);

    auto* title = new QHBoxLayout;
    m_number->setText(QStringLiteral("Lot ") + QString::number(lotNumber(ctl, editing)));
    m_number->setObjectName(QStringLiteral("prizeEditorNumber"));
    m_number->setFont(adminFont(34, AdminWeight::bold));
    setForeground(*m_number, theme.ink);
    title->addWidget(m_number, 0, Qt::AlignBaseline);
    title->addStretch(1);
    // Both the target and its game may be missing. Without a game the text starts with the generic
    // "Partie"; without a target nothing follows the separator.
    const Target* target = editing.target;
    const Game* game = target != nullptr ? target->game() : nullptr;
    m_place->setText((game != nullptr ? game->label() : QStringLiteral("Partie")) + QStringLiteral(" · ") +
                     (target != nullptr ? label(target->kind()) : QString()));
    m_place->setTextFormat(Qt::PlainText);
    m_place->setFont(adminFont(17, AdminWeight::semibold));
    setForeground(*m_place, theme.inkMuted);
    title->addWidget(m_place, 0, Qt::AlignBaseline);
    column->addLayout(title);
    column->addWidget(wrappedLabel(QStringLiteral("Le numéro du lot est automatique et suit l’ordre du programme."),
                                   adminFont(16),
                                   theme.inkMuted,
                                   this));
    // The only place where m_lockLine is set, so showsLockLine() tells whether the sheet was
    // opened forced.
    if (editing.force) {
        auto* lock = new TightLabel(look,
                                    QStringLiteral("lock.open.fill"),
                                    QStringLiteral("Tirage clôturé : modification journalisée « modifié quand même »."),
                                    14,
                                    theme.alert,
                                    this);
        lock->setObjectName(QStringLiteral("prizeEditorLock"));
        lock->setWrapping(true);
        column->addWidget(lock);
        m_lockLine = lock;
    }
    column->addWidget(m_composed ? makeComposedContent(look) : makeHandWrittenContent(look));
    m_error->setObjectName(QStringLiteral("prizeEditorError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(adminFont(16));
    setForeground(*m_error, theme.alert);
    // Hidden until a save is refused; a hidden widget takes no room in the layout.
    m_error->hide();
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_cancel);
    connect(m_cancel, &AdminButton::clicked, &sheet, &QDialog::reject);
    // A composed prize gets no save button: m_save stays null and cancelling is the only action
    // offered.
    if (!m_composed) {
        m_save = new AdminButton(look, AdminButtonKind::primary, QStringLiteral("Enregistrer"), this);
        m_save->setObjectName(QStringLiteral("saveButton"));
        buttons->addWidget(m_save);
        connect(m_save, &AdminButton::clicked, this, &PrizeEditor::save);
        // The editor's text was set before its signal was connected, so nothing has computed the
        // button's state yet. A new prize, with an empty editor, therefore starts with saving
        // disabled.
        contentEdited();
    }
    column->addLayout(buttons);
    setFixedWidth(sheetWidth);
    // Escape cancels through the dialog itself: "Annuler" is its cancel action.
}

// A number already held by the prize wins. Otherwise the prizes are counted in programme order up
// to and including the edited target, and one is added. With targets holding 2, 1 and 3 prizes,
// editing the second gives 2 + 1 + 1 = 4. Without a night the answer is 1.
qint64 PrizeEditor::lotNumber(const GameNightController& ctl, const PrizeEditing& editing)
{
    if (editing.prize != nullptr) {
        if (const std::optional<qint64> number = editing.prize->number()) {
            return *number;
        }
    }
    const GameNight* night = ctl.night();
    if (night == nullptr) {
        return 1;
    }
    qint64 total = 0;
    for (const Game* game : night->sortedGames()) {
        for (const Target* target : game->sortedTargets()) {
            // Added before the comparison below, so that the target's own prizes count and the new
            // one comes after them.
            total += static_cast<qint64>(target->prizes().size());
            if (editing.target != nullptr && target->id() == editing.target->id()) {
                return total + 1;
            }
        }
    }
    // Reached when no target was given or it is not in this night: the number follows the last
    // prize of the whole programme, 7 in the example of 2, 1 and 3 prizes.
    return total + 1;
}

// Call it only when m_composed is true: the prize is dereferenced here without a null check.
QWidget* PrizeEditor::makeComposedContent(AdminThemed& look)
{
    const AdminTheme& theme = look.theme();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(plainLabel(QStringLiteral("Contenu du lot (") + euroTextWithCents(m_editing.prize->value()) +
                                     QStringLiteral(")"),
                                 adminFont(17, AdminWeight::semibold),
                                 theme.ink,
                                 content));
    for (const PrizeItem* item : m_editing.prize->sortedItems()) {
        // Kept beside the labels so that shownLines() answers without reading the widgets back.
        m_lines << item->contentLine();
        column->addWidget(wrappedLabel(item->contentLine(), adminFont(20), theme.ink, content));
    }
    column->addWidget(
        wrappedLabel(QStringLiteral("Ce lot est composé de produits reçus : il se modifie à l’étape 2 «\u00A0"
                                    "Préparer\u00A0», par glisser-déposer, avant le premier tirage."),
                     adminFont(12),
                     theme.inkMuted,
                     content));
    return content;
}

// Handles a missing prize as an empty list of lines. m_content is set here and nowhere else, which
// is what marks the sheet as editable for save() and contentEdited().
QWidget* PrizeEditor::makeHandWrittenContent(AdminThemed& look)
{
    const AdminTheme& theme = look.theme();
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(
        plainLabel(QStringLiteral("Contenu du lot"), adminFont(17, AdminWeight::semibold), theme.ink, content));
    // The lines as they were on opening: typing does not update them, so shownLines() keeps giving
    // the starting content.
    m_lines = m_editing.prize != nullptr ? m_editing.prize->contentLines() : QStringList();
    m_content = new QPlainTextEdit(m_lines.join(QLatin1Char('\n')), content);
    m_content->setObjectName(QStringLiteral("prizeContentEdit"));
    m_content->setFont(adminFont(20));
    m_content->setFixedHeight(170);
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; border-radius: 8px; padding: 6px; }").arg(theme.field.name()));
    column->addWidget(m_content);
    column->addWidget(
        wrappedLabel(QStringLiteral("Une ligne par élément, par exemple «\u00A01 duvet 140/200\u00A0», puis «\u00A01 "
                                    "pendule\u00A0». Chaque ligne apparaît sur l’écran de la salle, "
                                    "l’étiquette et le bon de lot."),
                     adminFont(12),
                     theme.inkMuted,
                     content));
    connect(m_content, &QPlainTextEdit::textChanged, this, &PrizeEditor::contentEdited);
    // The sheet is still opening: the editor takes the focus once it shows.
    QTimer::singleShot(focusDelayMs, m_content, [editor = QPointer<QPlainTextEdit>(m_content)] {
        // The editor can be destroyed during the delay if the sheet closes quickly; the guarded
        // pointer is then null.
        if (editor) {
            editor->setFocus(Qt::OtherFocusReason);
        }
    });
    return content;
}

// Saving needs at least one character that is not white space: "1 duvet" enables the button, while
// spaces and empty lines alone disable it. Both pointers are tested because the signal is
// connected before the save button exists.
void PrizeEditor::contentEdited()
{
    if (m_save != nullptr && m_content != nullptr) {
        m_save->setEnabled(!m_content->toPlainText().trimmed().isEmpty());
    }
}

QString PrizeEditor::numberText() const
{
    return m_number->text();
}

QString PrizeEditor::placeText() const
{
    return m_place->text();
}

QStringList PrizeEditor::shownLines() const
{
    return m_lines;
}

bool PrizeEditor::showsLockLine() const
{
    return m_lockLine != nullptr;
}

// Does nothing for a composed prize, which has no editor. The text goes to the engine as typed,
// untrimmed, and the dialog is accepted only if the engine did not throw.
void PrizeEditor::save()
{
    if (m_content == nullptr) {
        return;
    }
    try {
        m_ctl.editPrize(m_editing.prize, m_content->toPlainText(), m_editing.force);
    } catch (const std::exception& error) {
        // Shown here only: the sheet stays with what was typed, and nothing is reported.
        m_error->setText(userMessage(error));
        m_error->show();
        return;
    }
    // Must stay after the try block: accepting earlier would close the sheet on a refusal and lose
    // the typed text.
    m_sheet.accept();
}
