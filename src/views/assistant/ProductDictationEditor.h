#pragma once

#include <QWidget>

class AdminThemed;
class QLabel;
class QPlainTextEdit;
class SpeechDictation;

// The dictation sheet's text: a plain-text editor bound both ways to the dictation's text, and over it the
// placeholder while the text has no character at all. Return writes a new line. Disabled while the dictation
// is active or an analysis runs; it keeps showing the text the dictation writes.
class ProductDictationEditor final : public QWidget
{
    Q_OBJECT

public:
    ProductDictationEditor(AdminThemed& look,
                           SpeechDictation& dictation,
                           const QString& placeholder,
                           QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProductDictationEditor)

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
