#pragma once

#include <QWidget>

class AdminThemed;
class QLabel;
class QPlainTextEdit;
class SpeechDictation;

// A dictated text: a plain-text editor bound both ways to the dictation's text, one entry per line, and over it
// the placeholder while the text has no character at all. Return writes a new line. Disabled while busy
// (listening, or an analysis running); it keeps showing the text the dictation writes. Its editor and
// placeholder are named `<name>Editor` and `<name>Placeholder`.
class DictationTextEditor final : public QWidget
{
    Q_OBJECT

public:
    DictationTextEditor(AdminThemed& look,
                        SpeechDictation& dictation,
                        const QString& placeholder,
                        const QString& name,
                        QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictationTextEditor)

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
