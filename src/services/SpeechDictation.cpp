/*
 * Runs dictation attempts on a speech recogniser and keeps the sheet's text and state up to date
 * from its signals. Each start gets a new attempt number, and signals with another number are
 * dropped. Results are joined to the stretches already final, laid out and put after the text that
 * stood there at the start, until a stop word ends the dictation. Failures become a state with a
 * French message.
 */
#include "services/SpeechDictation.h"

#include "services/DictationLog.h"

#include <QElapsedTimer>

namespace
{
// The dictation hands at most this many names to the recogniser.
constexpr qsizetype vocabularyLimit = 100;
// An attempt that ends in silence sooner than this heard nothing from the microphone.
constexpr qint64 silentStartMs = 2000;
// A failure sooner than this means the recognition never really started.
constexpr qint64 failedStartMs = 5000;

// It begins with the full stop that closes the reason before it, so reasons are passed without
// one.
const QString failureEnding =
    QStringLiteral(". Vérifiez le micro et le modèle de voix français dans les réglages, puis réessayez.");

// Counts from the moment it is made, which is enough because only differences between two readings
// are used. The shared pointer keeps the timer alive as long as a copy of the function exists.
SpeechDictation::MonotonicClock systemMonotonicClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] {
        return timer->elapsed();
    };
}

// Unlike `trimmed`, this keeps spaces: "\nCatan \n" becomes "Catan ". A text of line breaks alone
// becomes empty.
QString trimLineBreaks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u'\n') {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == u'\n') {
        --end;
    }
    return text.mid(begin, end - begin);
}
} // namespace

SpeechDictation::SpeechDictation(std::unique_ptr<SpeechRecogniser> recogniser, MonotonicClock clock, QObject* parent)
    : QObject(parent)
    , m_recogniser(std::move(recogniser))
    , m_clock(clock ? std::move(clock) : systemMonotonicClock())
{
    connect(m_recogniser.get(), &SpeechRecogniser::started, this, &SpeechDictation::onStarted);
    connect(m_recogniser.get(), &SpeechRecogniser::startFailed, this, &SpeechDictation::onStartFailed);
    connect(m_recogniser.get(), &SpeechRecogniser::resultReceived, this, &SpeechDictation::onResult);
    connect(m_recogniser.get(), &SpeechRecogniser::ended, this, &SpeechDictation::onEnded);
}

SpeechDictation::~SpeechDictation()
{
    // Disconnecting first keeps signals sent during the recogniser's shutdown away from a
    // half-destroyed object. The reset then ends the recogniser while the other members still
    // exist; as the first one declared, it would otherwise go after them.
    m_recogniser->disconnect(this);
    m_recogniser.reset();
}

void SpeechDictation::setText(const QString& text)
{
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
}

void SpeechDictation::setState(const State& state)
{
    // The message is part of the comparison, so a second failure with a different message is still
    // announced.
    if (!(state == m_state)) {
        m_state = state;
        emit stateChanged();
    }
}

void SpeechDictation::fail(const QString& message)
{
    setState(State::failed(message));
}

bool SpeechDictation::isCurrent(quint64 attempt) const
{
    return m_currentAttempt != 0 && attempt == m_currentAttempt;
}

double SpeechDictation::secondsSinceStart() const
{
    return static_cast<double>(m_clock() - m_startedAt) / 1000.0;
}

void SpeechDictation::start()
{
    if (m_state.isActive()) {
        return;
    }
    // Passing through starting also makes a repeated refusal visible: failed with the same message
    // twice in a row would emit nothing.
    setState(State::starting());
    if (!m_recogniser->isSpeechAuthorized()) {
        fail(QStringLiteral(
            "La reconnaissance vocale n’est pas autorisée. Autorisez-la pour «\u00A0Ludora\u00A0» dans les "
            "Réglages, rubrique Confidentialité et sécurité."));
        return;
    }
    if (!m_recogniser->isMicrophoneAuthorized()) {
        fail(QStringLiteral(
            "Le micro n’est pas autorisé. Autorisez-le pour «\u00A0Ludora\u00A0» dans les Réglages, rubrique "
            "Confidentialité et sécurité › Micro."));
        return;
    }
    // Text already there is kept on lines of its own: "Catan \n" becomes "Catan" plus one line
    // break, and blank text becomes nothing.
    const QString kept = m_text.trimmed();
    m_before = kept.isEmpty() ? QString() : kept + u'\n';
    m_finalized.clear();
    m_stopWordHeard = false;
    m_wordsHeard = false;
    m_startedAt = m_clock();
    m_firstWordsLogged = false;
    // Numbers begin at 1, so 0 can stand for no attempt. It is set before the recogniser starts,
    // so that a signal sent from within `start` already counts.
    m_currentAttempt = ++m_lastAttempt;
    qCInfo(lcDictation, "Dictation started (attempt %llu)", m_currentAttempt);
    m_recogniser->start(m_currentAttempt, m_vocabulary.mid(0, vocabularyLimit));
}

void SpeechDictation::stop()
{
    // The attempt stays current, so the last final result still reaches the text although the
    // state is idle.
    m_recogniser->stop();
    setState(State::idle());
}

void SpeechDictation::cancel()
{
    // Cleared before the recogniser is told, so that anything it emits while cancelling is already
    // out of date.
    m_currentAttempt = 0;
    m_recogniser->cancel();
    if (m_state.isActive()) {
        setState(State::idle());
    }
}

void SpeechDictation::warmUp()
{
    m_recogniser->warmUp();
}

void SpeechDictation::onStarted(quint64 attempt)
{
    if (!isCurrent(attempt)) {
        return;
    }
    if (m_state.stateCase() != State::Case::starting) {
        // A stop came while the model was loading.
        m_recogniser->stop();
        return;
    }
    // Timing restarts here so that the time spent loading the model does not count as listening.
    m_startedAt = m_clock();
    setState(State::listening());
}

void SpeechDictation::onStartFailed(quint64 attempt, RecogniserStartFailure failure, const QString& reason)
{
    if (!isCurrent(attempt)) {
        return;
    }
    if (failure == RecogniserStartFailure::modelUnavailable) {
        qCWarning(lcDictation, "Speech recognition failed: no French model");
        fail(QStringLiteral("La reconnaissance vocale en français n’est pas disponible sur cet appareil pour le "
                            "moment."));
        return;
    }
    qCWarning(lcDictation, "Speech recognition failed: the audio source did not start (%s)", qUtf8Printable(reason));
    fail(QStringLiteral("Le micro n’a pas pu démarrer : ") + reason);
}

void SpeechDictation::onResult(quint64 attempt, const QString& result, bool isFinal)
{
    if (!isCurrent(attempt)) {
        return;
    }
    if (!m_firstWordsLogged && !result.isEmpty()) {
        m_firstWordsLogged = true;
        qCInfo(lcDictation, "First words after %.1f s", secondsSinceStart());
    }
    if (!result.trimmed().isEmpty()) {
        m_wordsHeard = true;
    }
    // A partial result is joined to the final stretches without being stored, so the next one
    // replaces it; only a final result moves `m_finalized` forward.
    const QString combined = joinResult(m_finalized, result);
    if (isFinal) {
        m_finalized = combined;
    }
    applyDictatedText(combined);
}

void SpeechDictation::onEnded(quint64 attempt, const QString& errorText)
{
    // After a stop or a failure the state is no longer active, and the end that follows changes
    // nothing.
    if (!isCurrent(attempt) || !m_state.isActive()) {
        return;
    }
    const qint64 elapsed = m_clock() - m_startedAt;
    QString reason = errorText;
    if (reason.isEmpty()) {
        // Silence for 1500 ms with no words is reported as a failure to start; with words heard,
        // or from 2000 ms on, the same end is a normal one.
        if (m_wordsHeard || elapsed >= silentStartMs) {
            setState(State::idle());
            return;
        }
        reason = QStringLiteral("aucun son reçu du micro");
    }
    qCWarning(lcDictation, "Speech recognition failed: %s", qUtf8Printable(reason));
    // An error at 3000 ms reads as a failed start, one at 7000 ms as an interruption.
    const QString prefix = elapsed < failedStartMs ? QStringLiteral("La reconnaissance vocale n’a pas pu démarrer")
                                                   : QStringLiteral("La reconnaissance vocale s’est arrêtée");
    fail(prefix + QStringLiteral(" : ") + reason + failureEnding);
}

void SpeechDictation::applyDictatedText(const QString& recognised)
{
    // The recogniser still gives a last result after a stop; it must not bring back what followed
    // the stop word.
    if (m_stopWordHeard) {
        return;
    }
    if (const std::optional<QString> cut = textBeforeStopWord(recognised)) {
        m_stopWordHeard = true;
        // If nothing was said before the stop word, this also removes the line break that
        // `m_before` ends with.
        setText(trimLineBreaks(m_before + layOutDictatedText(m_layout, *cut)));
        // The stop word may come only in the final result after a stop, when there is nothing left
        // to stop.
        if (m_state.isActive()) {
            stop();
        }
        return;
    }
    setText(m_before + layOutDictatedText(m_layout, recognised));
}
