#pragma once

#include "views/assistant/DictationPanel.h"
#include "views/assistant/ProductDictationSheet.h"

#include <QWidget>

#include <optional>

class AdminButton;
class AdminThemed;
class BusyIcon;
class DictationFailedLine;
class DictationTextEditor;
class QGraphicsOpacityEffect;
class QLabel;
class SpeechDictation;
class ThemedSymbolLine;

// The dictation screen of the dictation sheet: the header of its kind, the dictation bar, the text box, the
// dictation's failed line, the sheet's failure line and the footer with the privacy note, "Fermer" and
// "Analyser". It shows what the sheet tells it and hands the presses back.
class ProductDictationScreen final : public QWidget
{
    Q_OBJECT

public:
    ProductDictationScreen(AdminThemed& look,
                           SpeechDictation& dictation,
                           ProductDictationSheet::Kind kind,
                           DictationPanel::ClearAction clear,
                           QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ProductDictationScreen)

    // Busy: an analysis runs. "Analyser" needs a text that is not blank, no active dictation and no analysis.
    void showState(bool busy);
    void setFailure(const std::optional<QString>& failure);

    DictationPanel* panel() const { return m_panel; }
    DictationTextEditor* editor() const { return m_editor; }
    QLabel* title() const { return m_title; }
    QLabel* instruction() const { return m_instruction; }
    DictationFailedLine* dictationFailedLine() const { return m_dictationFailed; }
    ThemedSymbolLine* failureLine() const { return m_failure; }
    AdminButton* closeButton() const { return m_close; }
    AdminButton* analyseButton() const { return m_analyse; }
    BusyIcon* analyseIcon() const { return m_analyseIcon; }
    // 0.6 while an analysis runs, else 1.
    qreal analyseOpacity() const;

signals:
    void analyseRequested();
    void closeRequested();

private:
    QWidget* buildHeader(ProductDictationSheet::Kind kind);
    QWidget* buildFooter();

    AdminThemed& m_look;
    SpeechDictation& m_dictation;
    DictationPanel* m_panel;
    DictationTextEditor* m_editor = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_instruction = nullptr;
    DictationFailedLine* m_dictationFailed = nullptr;
    ThemedSymbolLine* m_failure = nullptr;
    AdminButton* m_close = nullptr;
    AdminButton* m_analyse = nullptr;
    BusyIcon* m_analyseIcon = nullptr;
    QGraphicsOpacityEffect* m_analyseDim = nullptr;
};
