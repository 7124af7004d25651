#pragma once

#include "services/DictationText.h"
#include "services/SpeechRecogniser.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// French speech from the microphone turned into the text of a dictation sheet. A sheet makes one for its
// life: it sets `layout` and `vocabulary` and calls `warmUp` when it opens, binds its editor to `text`,
// toggles with its microphone button (`stop` while starting or listening, `start` otherwise), shows the
// message of a failed state, and calls `cancel` when it closes. Main thread only.
class SpeechDictation final : public QObject
{
    Q_OBJECT

public:
    using Layout = DictationLayout;

    class State
    {
    public:
        enum class Case
        {
            idle,
            starting,
            listening,
            failed
        };

        static State idle() { return State(Case::idle, {}); }
        static State starting() { return State(Case::starting, {}); }
        static State listening() { return State(Case::listening, {}); }
        static State failed(const QString& message) { return State(Case::failed, message); }

        Case stateCase() const { return m_case; }
        // The French message of a failed state; empty otherwise.
        const QString& message() const { return m_message; }
        bool isActive() const { return m_case == Case::starting || m_case == Case::listening; }
        bool operator==(const State&) const = default;

    private:
        State(Case stateCase, const QString& message)
            : m_case(stateCase)
            , m_message(message)
        {}

        Case m_case;
        QString m_message;
    };

    // Milliseconds of a clock that never goes backwards.
    using MonotonicClock = std::function<qint64()>;

    // Takes the recogniser over; the clock defaults to the system's monotonic clock.
    explicit SpeechDictation(std::unique_ptr<SpeechRecogniser> recogniser,
                             MonotonicClock clock = {},
                             QObject* parent = nullptr);
    // Cancels and waits for the recogniser to stop; nothing reaches the dictation after.
    ~SpeechDictation() override;
    Q_DISABLE_COPY_MOVE(SpeechDictation)

    const State& state() const { return m_state; }
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    const QStringList& vocabulary() const { return m_vocabulary; }
    void setVocabulary(const QStringList& vocabulary) { m_vocabulary = vocabulary; }
    Layout layout() const { return m_layout; }
    void setLayout(Layout layout) { m_layout = layout; }

    void start();
    void stop();
    void cancel();
    void warmUp();

signals:
    void stateChanged();
    void textChanged();

private:
    void setState(const State& state);
    void fail(const QString& message);
    bool isCurrent(quint64 attempt) const;
    double secondsSinceStart() const;

    void onStarted(quint64 attempt);
    void onStartFailed(quint64 attempt, RecogniserStartFailure failure, const QString& reason);
    void onResult(quint64 attempt, const QString& result, bool isFinal);
    void onEnded(quint64 attempt, const QString& errorText);
    void applyDictatedText(const QString& recognised);

    std::unique_ptr<SpeechRecogniser> m_recogniser;
    MonotonicClock m_clock;
    State m_state = State::idle();
    QString m_text;
    QStringList m_vocabulary;
    Layout m_layout = Layout::products;
    bool m_stopWordHeard = false;
    QString m_before;
    QString m_finalized;
    bool m_wordsHeard = false;
    qint64 m_startedAt = 0;
    bool m_firstWordsLogged = false;
    quint64 m_lastAttempt = 0;
    // The attempt whose results still count: 0 after a cancel.
    quint64 m_currentAttempt = 0;
};
