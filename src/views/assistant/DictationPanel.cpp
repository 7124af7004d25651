/*
 * Turns the dictation's state and text into the look of one row of widgets, and clicks into calls
 * on the dictation. A click on the microphone changes no widget itself: toggle() starts or stops
 * the dictation, whose signals then lead to refresh(), which sets the title, the visibility and
 * the pulse timer. setBusy() ends in refresh() too. The choices of look are static functions of
 * state and text, so they can be asked without a panel.
 */
#include "views/assistant/DictationPanel.h"

#include "views/assistant/ThemedSymbolLine.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/BusyIcon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace
{
const QString listenHelp = QStringLiteral("Écouter le micro et écrire ce que vous dites");
// Ticks in one full breath: at 90 ms a tick, 12 of them last 1080 ms.
constexpr int pulseSteps = 12;

// The borderless "Effacer le texte" in the accent colour.
class ClearButton final : public QPushButton
{
public:
    explicit ClearButton(AdminThemed& look)
        : QPushButton(QStringLiteral("Effacer le texte"))
        , m_look(look)
    {
        setObjectName(QStringLiteral("clearTextButton"));
        setFlat(true);
        // Return in a sheet must never clear the text.
        setAutoDefault(false);
        setCursor(Qt::PointingHandCursor);
        setFont(adminFont(13, AdminWeight::semibold));
        recolour();
        connect(&m_look, &AdminThemed::themeChanged, this, &ClearButton::recolour);
    }

private:
    void recolour()
    {
        // The colour is written into the sheet as text, so a new theme takes effect only when the
        // string is built again.
        setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: 4px; }")
                          .arg(m_look.theme().primary.name()));
    }

    AdminThemed& m_look;
};
} // namespace

DictationPanel::DictationPanel(AdminThemed& look, SpeechDictation& dictation, ClearAction clear, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_dictation(dictation)
    , m_clearAction(std::move(clear))
    , m_microphone(new AdminButton(look, AdminButtonKind::primary, QString()))
    , m_listening(new ThemedSymbolLine(
          look, QStringLiteral("waveform"), adminFont(14, AdminWeight::semibold), &AdminTheme::primary))
    , m_starting(new BusyIcon(look, QString()))
    , m_clear(new ClearButton(look))
    , m_pulse(new QTimer(this))
{
    setFont(adminFont(15, AdminWeight::bold));
    m_microphone->setObjectName(QStringLiteral("microphoneButton"));
    m_microphone->setFont(font());
    m_microphone->setMinimumWidth(150);
    m_listening->setObjectName(QStringLiteral("listeningStatus"));
    m_listening->setText(QStringLiteral("Écoute en cours…"));
    // Maximum stops the status from growing past its size hint, so spare width goes to the
    // stretch.
    m_listening->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_starting->setObjectName(QStringLiteral("startingStatus"));
    // Set once for good: refresh() only shows and hides the icon.
    m_starting->setBusy(true);
    m_starting->setForegroundRole(QPalette::WindowText);
    if (m_clearAction.help) {
        m_clear->setToolTip(*m_clearAction.help);
    }

    // The widgets were made without a parent; adding them to this row makes them children of the
    // panel, which then deletes them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(m_microphone, 0, Qt::AlignVCenter);
    row->addWidget(m_listening, 0, Qt::AlignVCenter);
    row->addWidget(m_starting, 0, Qt::AlignVCenter);
    // Keeps the clear button at the right edge, whichever status is hidden before it.
    row->addStretch(1);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);

    m_pulse->setInterval(90);
    connect(m_pulse, &QTimer::timeout, this, &DictationPanel::pulse);
    connect(m_microphone, &QAbstractButton::clicked, this, &DictationPanel::toggle);
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a panel given no action ignores the click.
        if (m_clearAction.run) {
            m_clearAction.run();
        }
    });
    connect(&m_dictation, &SpeechDictation::stateChanged, this, &DictationPanel::refresh);
    connect(&m_dictation, &SpeechDictation::textChanged, this, &DictationPanel::refresh);
    // No signal has come yet, so the row takes its first look from the dictation as it stands.
    refresh();
}

void DictationPanel::setUp(SpeechDictation& dictation,
                           SpeechDictation::Layout layout,
                           const QStringList& vocabulary,
                           const std::optional<QString>& text)
{
    dictation.setLayout(layout);
    dictation.setVocabulary(vocabulary);
    // No value leaves the dictation's text as it is; an empty string replaces it with nothing.
    if (text) {
        dictation.setText(*text);
    }
    dictation.warmUp();
}

MicrophoneLook DictationPanel::microphoneLook(const SpeechDictation::State& state, const QString& text)
{
    // Tested before the text, so words arriving during a dictation never change the stop button's
    // title.
    if (state.isActive()) {
        return {QStringLiteral("Arrêter"),
                QStringLiteral("stop.fill"),
                AdminButtonKind::dark,
                QStringLiteral("Arrêter l’écoute")};
    }
    return {text.isEmpty() ? QStringLiteral("Dicter") : QStringLiteral("Continuer à dicter"),
            QStringLiteral("mic.fill"),
            AdminButtonKind::primary,
            listenHelp};
}

bool DictationPanel::showsClearButton(const SpeechDictation::State& state, const QString& text)
{
    // Hidden while active, so the text cannot be cleared from here under a running dictation.
    return !text.isEmpty() && !state.isActive();
}

void DictationPanel::setBusy(bool busy)
{
    // Passing the same value again costs nothing, so a caller may repeat it freely.
    if (busy != m_busy) {
        m_busy = busy;
        refresh();
    }
}

QWidget* DictationPanel::listeningStatus() const
{
    return m_listening;
}

QWidget* DictationPanel::startingStatus() const
{
    return m_starting;
}

void DictationPanel::toggle()
{
    // Decided by the state at the moment of the click, not by the title on the button.
    if (m_dictation.state().isActive()) {
        m_dictation.stop();
        return;
    }
    // Emitted before start(), so an old failure is cleared before the new attempt can report one
    // of its own. Stopping does not emit it.
    emit dictationStarting();
    // The start returns at once; the state changes say how it goes.
    m_dictation.start();
}

void DictationPanel::refresh()
{
    const SpeechDictation::State& state = m_dictation.state();
    const MicrophoneLook shown = microphoneLook(state, m_dictation.text());
    m_microphone->setText(shown.title);
    m_microphone->setSymbol(shown.symbol);
    m_microphone->setKind(shown.kind);
    m_microphone->setToolTip(shown.help);
    // Busy disables the button in active states too, when it stands for stopping.
    m_microphone->setEnabled(!m_busy);
    const bool listening = state.stateCase() == SpeechDictation::State::Case::listening;
    m_listening->setVisible(listening);
    m_starting->setVisible(state.stateCase() == SpeechDictation::State::Case::starting);
    m_clear->setVisible(showsClearButton(state, m_dictation.text()));
    // This also runs on textChanged: start() on a running timer begins its 90 ms again, while
    // m_pulsePhase carries on from where it was.
    if (listening && m_look.animated()) {
        m_pulse->start();
    } else {
        m_pulse->stop();
        // The last tick may have left the symbol faded, so full opacity is put back.
        m_listening->setSymbolOpacity(1.0);
    }
}

void DictationPanel::pulse()
{
    // The waveform breathes between full and a third of its colour for as long as it listens.
    m_pulsePhase = (m_pulsePhase + 1) % pulseSteps;
    // The cosine goes from 1 down to -1 and back, so wave stays within 0 and 1. Phase 0 gives wave
    // 1 and opacity 1.0, phase 3 gives 0.5 and 0.675, phase 6 gives 0 and 0.35; phase 12 wraps to
    // 0 without a jump.
    const double wave = 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * m_pulsePhase / pulseSteps);
    m_listening->setSymbolOpacity(0.35 + 0.65 * wave);
}
