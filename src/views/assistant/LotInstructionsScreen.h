#pragma once

#include "views/assistant/DictationPanel.h"
#include "views/assistant/LotAssistantTexts.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class AdminButton;
class AdminThemed;
class BusyIcon;
class DictationFailedLine;
class DictationTextEditor;
class LotInstructionsReserve;
class QGraphicsOpacityEffect;
class QLabel;
class SpeechDictation;
class ThemedSymbolLine;

// The instructions screen of the lot assistant sheet: the header, the dictation bar, the editor with the
// reserve beside it while the reserve has lines, the dictation's failed line, the sheet's failure line and
// the footer with the passes note, "Fermer" and "Finaliser les lots". It shows what the sheet tells it and
// hands the presses back.
class LotInstructionsScreen final : public QWidget
{
    Q_OBJECT

public:
    LotInstructionsScreen(AdminThemed& look,
                          SpeechDictation& dictation,
                          DictationPanel::ClearAction clear,
                          QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LotInstructionsScreen)

    static QString explanationText();

    // Busy: a pass runs. The editor and the reserve are also disabled while the dictation is active.
    void showState(const LotAssistantAdvice& advice, bool canSend, bool running);
    void showReserve(const QStringList& entries);
    void setFailure(const std::optional<QString>& failure);

    DictationPanel* panel() const { return m_panel; }
    DictationTextEditor* editor() const { return m_editor; }
    LotInstructionsReserve* reserve() const { return m_reserve; }
    DictationFailedLine* dictationFailedLine() const { return m_dictationFailed; }
    ThemedSymbolLine* failureLine() const { return m_failure; }
    QLabel* passesNote() const { return m_note; }
    AdminButton* closeButton() const { return m_close; }
    AdminButton* sendButton() const { return m_send; }
    BusyIcon* sendIcon() const { return m_sendIcon; }
    // 0.6 while a pass runs, else 1.
    qreal sendOpacity() const;

signals:
    void sendRequested();
    void closeRequested();
    void reserveAddRequested(const QString& line);
    void reserveRemoveRequested(const QString& line);

private:
    QWidget* buildHeader();
    QWidget* buildEditorRow(SpeechDictation& dictation);
    QWidget* buildFooter();

    AdminThemed& m_look;
    SpeechDictation& m_dictation;
    DictationPanel* m_panel;
    DictationTextEditor* m_editor = nullptr;
    LotInstructionsReserve* m_reserve = nullptr;
    DictationFailedLine* m_dictationFailed = nullptr;
    ThemedSymbolLine* m_failure = nullptr;
    QLabel* m_note = nullptr;
    AdminButton* m_close = nullptr;
    AdminButton* m_send = nullptr;
    BusyIcon* m_sendIcon = nullptr;
    QGraphicsOpacityEffect* m_sendDim = nullptr;
};
