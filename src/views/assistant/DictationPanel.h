#pragma once

#include "services/SpeechDictation.h"
#include "views/look/AdminButton.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AdminThemed;
class BusyIcon;
class QTimer;
class SpeechRecogniser;
class ThemedSymbolLine;

// Makes the recogniser of one sheet's dictation: the microphone and pocketsphinx in a run, a scripted one in
// tests.
using SpeechRecogniserFactory = std::function<std::unique_ptr<SpeechRecogniser>()>;

// What the microphone button shows for a state of the dictation and its text.
struct MicrophoneLook
{
    QString title;
    QString symbol;
    AdminButtonKind kind = AdminButtonKind::primary;
    QString help;

    bool operator==(const MicrophoneLook&) const = default;
};

// The dictation bar of an assistant sheet: the microphone button that starts and stops listening, the live
// status while the dictation is active, and "Effacer le texte". It keeps no state of its own: it drives the
// sheet's dictation and follows its state and text. The sheet owns the dictation, sets it up with setUp()
// when it opens, cancels it when it closes, gives its own clear action, raises `busy` while its AI request
// runs (the microphone is then disabled; clearing stays possible) and clears its own failure line on
// dictationStarting(). The row's font (15 px bold) is the panel's.
class DictationPanel final : public QWidget
{
    Q_OBJECT

public:
    struct ClearAction
    {
        // Empties the text, after whatever the sheet keeps of it.
        std::function<void()> run;
        // The button's help; none for the plain clear.
        std::optional<QString> help{};
    };

    DictationPanel(AdminThemed& look, SpeechDictation& dictation, ClearAction clear, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DictationPanel)

    // The sheet's set-up on opening, in this order: layout, vocabulary, the starting text when given, then
    // the warm-up.
    static void setUp(SpeechDictation& dictation,
                      SpeechDictation::Layout layout,
                      const QStringList& vocabulary,
                      const std::optional<QString>& text);

    // The text counts as empty only with no character at all: spaces make a text to continue.
    static MicrophoneLook microphoneLook(const SpeechDictation::State& state, const QString& text);
    static bool showsClearButton(const SpeechDictation::State& state, const QString& text);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    AdminButton* microphoneButton() const { return m_microphone; }
    QAbstractButton* clearButton() const { return m_clear; }
    // The "Écoute en cours…" status and the starting indicator.
    QWidget* listeningStatus() const;
    QWidget* startingStatus() const;

signals:
    // The microphone was pressed to start: the sheet clears its own failure line.
    void dictationStarting();

private:
    void toggle();
    void refresh();
    void pulse();

    AdminThemed& m_look;
    SpeechDictation& m_dictation;
    ClearAction m_clearAction;
    bool m_busy = false;
    AdminButton* m_microphone;
    ThemedSymbolLine* m_listening;
    BusyIcon* m_starting;
    QAbstractButton* m_clear;
    QTimer* m_pulse;
    int m_pulsePhase = 0;
};
