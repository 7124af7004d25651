/*
 * Keeps a plain-text editor and the dictation's text equal. Typing goes to the dictation through
 * takeTypedText(); a text set elsewhere comes in through showDictationText(), which writes only
 * when the two differ and with the editor's signals blocked, so neither direction sets off the
 * other without end. Both also space the lines and update the placeholder.
 */
#include "views/assistant/DictationTextEditor.h"

#include "services/SpeechDictation.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace
{
constexpr int textInset = 16;
constexpr int extraLineSpacing = 4;
} // namespace

DictationTextEditor::DictationTextEditor(
    AdminThemed& look, SpeechDictation& dictation, const QString& placeholder, const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_editor(new QPlainTextEdit)
    , m_placeholder(new QLabel(placeholder, this))
{
    m_editor->setObjectName(name + QStringLiteral("Editor"));
    m_editor->setFont(adminFont(17));
    m_editor->setFrameShape(QFrame::NoFrame);
    // Neither the viewport nor the editor fills its background, so what lies behind shows through.
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->document()->setDocumentMargin(textInset);
    m_editor->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);

    m_placeholder->setObjectName(name + QStringLiteral("Placeholder"));
    m_placeholder->setTextFormat(Qt::PlainText);
    m_placeholder->setWordWrap(true);
    m_placeholder->setFont(adminFont(17));
    m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every click goes to the editor underneath.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    recolour();
    // Shows the text the dictation already holds, for which no signal will come.
    showDictationText();
    connect(&m_look, &AdminThemed::themeChanged, this, &DictationTextEditor::recolour);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &DictationTextEditor::takeTypedText);
    connect(&m_dictation, &SpeechDictation::textChanged, this, &DictationTextEditor::showDictationText);
}

void DictationTextEditor::setBusy(bool busy)
{
    m_editor->setEnabled(!busy);
}

void DictationTextEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // 5 px further in than the text, like the caret's own inset.
    constexpr int left = textInset + 5;
    // The inset of 21 px is taken off both sides: a width of 300 leaves 258, and below 42 the
    // result is held at 0.
    const int width = std::max(0, this->width() - 2 * left);
    // The placeholder is in no layout, so it is placed by hand here, as high as its text wrapped
    // to that width needs.
    m_placeholder->setGeometry(left, textInset, width, m_placeholder->heightForWidth(width));
}

void DictationTextEditor::showDictationText()
{
    const QString& text = m_dictation.text();
    // setPlainText() resets the caret and the undo history, so an equal text, such as one just
    // typed, must not be written back.
    if (m_editor->toPlainText() != text) {
        const QSignalBlocker quiet(m_editor);
        m_editor->setPlainText(text);
        // setPlainText() leaves the caret at the start; at the end, typing continues after the
        // dictated words.
        m_editor->moveCursor(QTextCursor::End);
        spaceLines();
    }
    // Outside the test above, as the placeholder must be right even when the editor needed no
    // rewrite.
    m_placeholder->setVisible(text.isEmpty());
}

void DictationTextEditor::takeTypedText()
{
    spaceLines();
    m_dictation.setText(m_editor->toPlainText());
    m_placeholder->setVisible(m_editor->document()->isEmpty());
}

void DictationTextEditor::spaceLines()
{
    // Lines typed after this one take its spacing; the dictation's rewrites get it here.
    QTextBlockFormat spaced;
    spaced.setLineHeight(extraLineSpacing, QTextBlockFormat::LineDistanceHeight);
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next()) {
        // Blocks already spaced are passed over, so typing a letter does not reformat the whole
        // text.
        if (block.blockFormat().lineHeight() != extraLineSpacing) {
            QTextCursor cursor(block);
            // A format change counts as a change of the document and would emit textChanged,
            // leading back into takeTypedText() and this loop.
            const QSignalBlocker quiet(m_editor);
            cursor.mergeBlockFormat(spaced);
        }
    }
}

void DictationTextEditor::recolour()
{
    const AdminTheme& theme = m_look.theme();
    QPalette colours = m_editor->palette();
    // The disabled group gets the full ink too, so the text does not turn grey while busy.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text, theme.ink);
        colours.setColor(group, QPalette::Base, Qt::transparent);
    }
    m_editor->setPalette(colours);
    QPalette muted = m_placeholder->palette();
    muted.setColor(QPalette::WindowText, theme.inkMuted);
    m_placeholder->setPalette(muted);
}
