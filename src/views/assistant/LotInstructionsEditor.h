#pragma once

#include <QWidget>

class AdminThemed;
class QLabel;
class QPlainTextEdit;
class SpeechDictation;

// The lot assistant's instructions editor: a plain-text editor bound both ways to the dictation's text, one
// instruction per line, and over it the placeholder while the text has no character at all. Disabled while
// busy (listening, or a pass running); it keeps showing the text the dictation writes.
class LotInstructionsEditor final : public QWidget
{
    Q_OBJECT

public:
    LotInstructionsEditor(AdminThemed& look, SpeechDictation& dictation, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotInstructionsEditor)

    static QString placeholderText();

    QPlainTextEdit* editor() const { return m_editor; }
    QLabel* placeholder() const { return m_placeholder; }
    void setBusy(bool busy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showDictationText();
    void takeTypedText();
    void spaceLines();
    void recolour();

    AdminThemed& m_look;
    SpeechDictation& m_dictation;
    QPlainTextEdit* m_editor;
    QLabel* m_placeholder;
};
