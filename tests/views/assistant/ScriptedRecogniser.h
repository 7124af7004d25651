#pragma once

#include "services/SpeechDictation.h"
#include "services/SpeechRecogniser.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

// A recogniser the test drives in place of the microphone: it notes what the dictation asked and says what
// the test tells it, on the main thread as the real one does.
class ScriptedRecogniser final : public SpeechRecogniser
{
public:
    void warmUp() override { ++warmUps; }
    void start(quint64 attempt, const QStringList& words) override
    {
        attempts.append(attempt);
        vocabulary = words;
    }
    void stop() override { ++stops; }
    void cancel() override { ++cancels; }

    // The last attempt starts listening.
    void listen() { emit started(attempts.last()); }
    void hear(const QString& words, bool isFinal = false) { emit resultReceived(attempts.last(), words, isFinal); }

    int warmUps = 0;
    int stops = 0;
    int cancels = 0;
    QList<quint64> attempts;
    QStringList vocabulary;
};

// Makes scripted recognisers for the sheets under test and keeps sight of the last one made.
struct ScriptedRecognisers
{
    std::unique_ptr<SpeechRecogniser> make()
    {
        auto made = std::make_unique<ScriptedRecogniser>();
        last = made.get();
        return made;
    }

    QPointer<ScriptedRecogniser> last;
};
