#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>

// A source of sound for the recogniser: the microphone, or a recording in tests. Reusable: start, stop,
// start again.
class SpeechRecogniserAudio : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(SpeechRecogniserAudio)

    // Empty when the sound flows, else a short French reason ("aucun micro n’est branché").
    virtual QString start() = 0;
    virtual void stop() = 0;
    // The format of the captured buffers, valid once started.
    virtual QAudioFormat format() const = 0;

signals:
    void captured(const QByteArray& buffer);
    // The sound ran out (reason empty) or the source failed (a short French reason).
    void ended(const QString& reason);
};
