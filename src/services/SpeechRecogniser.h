#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Why an attempt could not start.
enum class RecogniserStartFailure
{
    modelUnavailable, // no usable French model
    audio,            // the audio source did not start; the reason says why, in French
};

// What a dictation needs of a speech recogniser. Every attempt carries the number its dictation gave it,
// and so do its start, results and end, so that the dictation can drop what a cancelled attempt still
// says. Signals are emitted on the main thread.
class SpeechRecogniser : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(SpeechRecogniser)

    // This system asks no permission for speech recognition or for the microphone; another recogniser
    // may refuse.
    virtual bool isSpeechAuthorized() const { return true; }
    virtual bool isMicrophoneAuthorized() const { return true; }

    // Prepares the model in the background so that the next start is quick.
    virtual void warmUp() = 0;
    // Starts listening; the vocabulary holds names the evening already knows.
    virtual void start(quint64 attempt, const QStringList& vocabulary) = 0;
    // Ends the audio: the attempt still gives its last final result, then its end.
    virtual void stop() = 0;
    // Ends the audio and gives nothing more.
    virtual void cancel() = 0;

signals:
    void started(quint64 attempt);
    void startFailed(quint64 attempt, RecogniserStartFailure failure, const QString& reason);
    // A partial result replaces the previous one; a final one closes a stretch of speech.
    void resultReceived(quint64 attempt, const QString& text, bool isFinal);
    // The audio ended (errorText empty) or failed (errorText in French).
    void ended(quint64 attempt, const QString& errorText);
};
