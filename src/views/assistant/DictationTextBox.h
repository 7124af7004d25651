#pragma once

#include <QWidget>

class AdminThemed;
class SpeechDictation;

// The rounded box around an assistant sheet's text: the theme's field colour, its border 2 px in the accent
// while the editor inside has the keyboard focus or the dictation listens (starting alone does not count),
// else 1 px in the strong border colour. The box takes the content given, its editor among it.
class DictationTextBox final : public QWidget
{
    Q_OBJECT

public:
    DictationTextBox(
        AdminThemed& look, SpeechDictation& dictation, QWidget* content, QWidget* editor, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictationTextBox)

    static bool isHighlighted(bool editorFocused, bool listening) { return editorFocused || listening; }
    bool isHighlighted() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    SpeechDictation& m_dictation;
    QWidget* m_editor;
};
