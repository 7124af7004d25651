/*
 * Builds the dictation screen as one column and turns a busy flag, together with the dictation's
 * own text and state, into what can be pressed or typed. The constructor and its two builders
 * create the widgets once; afterwards showState and setFailure just update them. The screen
 * connects nothing to the dictation itself, so its owner has to call showState whenever the text,
 * the dictation's state or the analysis changes. Presses on the two footer buttons go out as
 * signals.
 */
#include "views/assistant/ProductDictationScreen.h"

#include "model/Text.h"
#include "services/SpeechDictation.h"
#include "views/assistant/BusyTitleButton.h"
#include "views/assistant/DictationFailedLine.h"
#include "views/assistant/DictationTextBox.h"
#include "views/assistant/DictationTextEditor.h"
#include "views/assistant/ProductDictationTexts.h"
#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"
#include "views/settings/ThemedLabel.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace
{
constexpr qreal busyOpacity = 0.6;
} // namespace

ProductDictationScreen::ProductDictationScreen(AdminThemed& look,
                                               SpeechDictation& dictation,
                                               ProductDictationSheet::Kind kind,
                                               DictationPanel::ClearAction clear,
                                               QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_panel(new DictationPanel(look, dictation, std::move(clear)))
{
    setObjectName(QStringLiteral("dictationScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildHeader(kind));
    column->addWidget(m_panel);
    // The editor is made first because the box is given both it and its inner text field.
    m_editor = new DictationTextEditor(look, dictation, dictationPlaceholder(kind), QStringLiteral("dictation"));
    auto* box = new DictationTextBox(look, dictation, m_editor, m_editor->editor());
    box->setMinimumHeight(180);
    // The one stretch factor in the column: the box takes the spare height and the other parts
    // keep theirs.
    column->addWidget(box, 1);
    m_dictationFailed = new DictationFailedLine(look, dictation);
    column->addWidget(m_dictationFailed);
    m_failure =
        new ThemedSymbolLine(look, QStringLiteral("exclamationmark.triangle.fill"), adminFont(13), &AdminTheme::alert);
    m_failure->setObjectName(QStringLiteral("failureLine"));
    // Hidden until setFailure brings a message, so it takes no room in the column.
    m_failure->hide();
    column->addWidget(m_failure);
    column->addWidget(buildFooter());
}

// Returns a widget without a parent; the constructor's column gives it one. It also fills m_title
// and m_instruction, which are null until then.
QWidget* ProductDictationScreen::buildHeader(ProductDictationSheet::Kind kind)
{
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = new ThemedLabel(m_look, dictationTitle(kind), adminFont(26, AdminWeight::heavy), &AdminTheme::ink);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    column->addWidget(m_title);
    m_instruction = new ThemedLabel(m_look, dictationInstruction(kind), adminFont(14), &AdminTheme::inkSecondary);
    m_instruction->setObjectName(QStringLiteral("instruction"));
    m_instruction->setWordWrap(true);
    column->addWidget(m_instruction);
    return header;
}

QWidget* ProductDictationScreen::buildFooter()
{
    auto* footer = new QWidget;
    footer->setFont(adminFont(15, AdminWeight::bold));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* note = new ThemedLabel(
        m_look,
        QStringLiteral("Le son reste sur l’appareil quand il le permet ; seul le texte est envoyé à l’IA."),
        adminFont(12),
        &AdminTheme::inkMuted);
    note->setObjectName(QStringLiteral("privacyNote"));
    note->setWordWrap(true);
    row->addWidget(note, 1);
    row->addSpacing(8);
    m_close = new AdminButton(m_look, AdminButtonKind::secondary, QStringLiteral("Fermer"));
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFont(adminFont(15, AdminWeight::bold));
    m_close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_close);
    // The helper hands back three parts that belong together: the button, the icon showState sets
    // busy and the effect it dims with.
    const BusyTitleButton analyse = makeBusyTitleButton(
        m_look, QStringLiteral("Analyser"), QStringLiteral("sparkles"), QStringLiteral("analyseIcon"));
    m_analyse = analyse.button;
    m_analyseIcon = analyse.icon;
    m_analyseDim = analyse.dim;
    m_analyse->setObjectName(QStringLiteral("analyseButton"));
    m_analyse->setToolTip(QStringLiteral("Envoyer le texte à l’IA, qui propose les produits et leur quantité"));
    row->addWidget(m_analyse);
    connect(m_close, &QAbstractButton::clicked, this, &ProductDictationScreen::closeRequested);
    connect(m_analyse, &QAbstractButton::clicked, this, &ProductDictationScreen::analyseRequested);
    return footer;
}

// Text and state are read afresh on each call, so calling it again is harmless. A text that trims
// to nothing, such as three spaces, keeps the analyse button off. An active dictation locks the
// editor as an analysis does, but the panel is told of the analysis alone.
void ProductDictationScreen::showState(bool busy)
{
    const bool active = m_dictation.state().isActive();
    m_analyse->setEnabled(!busy && !active && !trimWhitespace(m_dictation.text()).isEmpty());
    m_analyseIcon->setBusy(busy);
    m_analyseDim->setOpacity(busy ? busyOpacity : 1.0);
    // Switched off when idle, so the button is drawn directly instead of through the effect.
    m_analyseDim->setEnabled(busy);
    m_panel->setBusy(busy);
    m_editor->setBusy(busy || active);
}

// No value both empties the line and hides it. Visibility follows the presence of a value, so an
// empty string would still show the line.
void ProductDictationScreen::setFailure(const std::optional<QString>& failure)
{
    m_failure->setText(failure.value_or(QString()));
    m_failure->setVisible(failure.has_value());
}

// A disabled effect does not alter the drawing, so its stored opacity is passed over and 1
// reported.
qreal ProductDictationScreen::analyseOpacity() const
{
    return m_analyseDim->isEnabled() ? m_analyseDim->opacity() : 1.0;
}
