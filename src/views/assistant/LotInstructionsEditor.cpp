/*
 * Keeps a text editor and the dictation's text equal in both directions, with the dictation
 * holding the reference copy. Typing goes through takeTypedText into the dictation; a change in
 * the dictation comes back through showDictationText. Two guards stop this from looping: a
 * comparison of the texts and blocked editor signals during rewrites. Both paths also set the line
 * spacing and the placeholder's visibility.
 */
#include "views/assistant/LotInstructionsEditor.h"

#include "services/SpeechDictation.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace
{
constexpr int textInset = 16;
constexpr int extraLineSpacing = 4;
} // namespace

LotInstructionsEditor::LotInstructionsEditor(AdminThemed& look, SpeechDictation& dictation, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_editor(new QPlainTextEdit)
    , m_placeholder(new QLabel(placeholderText(), this))
{
    m_editor->setObjectName(QStringLiteral("instructionsEditor"));
    m_editor->setFont(adminFont(17));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->document()->setDocumentMargin(textInset);
    // Tab moves the focus on instead of putting a tab character into the instructions.
    m_editor->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);

    m_placeholder->setObjectName(QStringLiteral("instructionsPlaceholder"));
    m_placeholder->setTextFormat(Qt::PlainText);
    m_placeholder->setWordWrap(true);
    m_placeholder->setFont(adminFont(17));
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every click goes to the editor underneath.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    recolour();
    // Loads the text the dictation already holds before the signals are connected, so opening the
    // editor does not count as typing.
    showDictationText();
    connect(&m_look, &AdminThemed::themeChanged, this, &LotInstructionsEditor::recolour);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &LotInstructionsEditor::takeTypedText);
    connect(&m_dictation, &SpeechDictation::textChanged, this, &LotInstructionsEditor::showDictationText);
}

QString LotInstructionsEditor::placeholderText()
{
    return QStringLiteral("Le texte dicté s’affiche ici, une consigne par ligne. Parlez distinctement, en français. "
                          "Parlez près de l’ordinateur. Vous pouvez aussi corriger ou taper le texte.");
}

void LotInstructionsEditor::setBusy(bool busy)
{
    m_editor->setEnabled(!busy);
}

void LotInstructionsEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 5 px further in than the text, like the caret's own inset.
    constexpr int left = textInset + 5;
    // A widget 500 wide leaves 500 - 2 * 21 = 458 for the placeholder; below 42 the width stops at
    // 0 instead of going negative.
    const int width = std::max(0, this->width() - 2 * left);
    m_placeholder->setGeometry(left, textInset, width, m_placeholder->heightForWidth(width));
}

void LotInstructionsEditor::showDictationText()
{
    const QString& text = m_dictation.text();
    // Text just typed can come back here from the dictation. When it is equal the editor is left
    // alone, because setPlainText would lose the caret position and the undo history.
    if (m_editor->toPlainText() != text) {
        // Without this, the rewrite would emit textChanged and takeTypedText would send the text
        // back to the dictation.
        const QSignalBlocker quiet(m_editor);
        m_editor->setPlainText(text);
        m_editor->moveCursor(QTextCursor::End);
        spaceLines();
    }
    // Set here as well as in takeTypedText, since blocked signals mean that method does not run
    // after a rewrite.
    m_placeholder->setVisible(text.isEmpty());
}

void LotInstructionsEditor::takeTypedText()
{
    spaceLines();
    m_dictation.setText(m_editor->toPlainText());
    m_placeholder->setVisible(m_editor->document()->isEmpty());
}

void LotInstructionsEditor::spaceLines()
{
    // Lines typed after this one take its spacing; the dictation's rewrites get it here.
    QTextBlockFormat spaced;
    spaced.setLineHeight(extraLineSpacing, QTextBlockFormat::LineDistanceHeight);
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next()) {
        // Skipping lines already spaced means that a keystroke inside an existing line changes no
        // format.
        if (block.blockFormat().lineHeight() != extraLineSpacing) {
            QTextCursor cursor(block);
            // Applying a format counts as a content change, so textChanged would otherwise call
            // takeTypedText, and through it this method, in the middle of the loop.
            const QSignalBlocker quiet(m_editor);
            cursor.mergeBlockFormat(spaced);
        }
    }
}

void LotInstructionsEditor::recolour()
{
    const AdminTheme& theme = m_look.theme();
    QPalette colours = m_editor->palette();
    // The disabled group is set too, so the text keeps its full ink colour while the editor is
    // busy.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, theme.ink);
        colours.setColor(group, QPalette::Base, Qt::transparent);
    }
    m_editor->setPalette(colours);
    QPalette muted = m_placeholder->palette();
    muted.setColor(QPalette::WindowText, theme.inkMuted);
    m_placeholder->setPalette(muted);
}
