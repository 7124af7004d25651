#pragma once

#include <QWidget>

class AdminThemed;
class SpeechDictation;
class ThemedSymbolLine;

// The line an assistant sheet shows under its text while the dictation has failed: the French reason with
// "mic.slash.fill", 13 px, in the alert colour. Hidden in every other state.
class DictationFailedLine final : public QWidget
{
    Q_OBJECT

public:
    DictationFailedLine(AdminThemed& look, SpeechDictation& dictation, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictationFailedLine)

    QString text() const;

private:
    void refresh();

    SpeechDictation& m_dictation;
    ThemedSymbolLine* m_line;
};
