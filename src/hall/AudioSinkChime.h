#pragma once

#include "hall/ChimeOutput.h"

#include <QAudio>
#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;

// The project's own chime, a short WAV in the hall's resources. Each chime gets a sound stream of its own, started
// from the first sample and closed once the chime has played: nothing of an earlier chime decides whether the next
// one sounds, and no stream stays open between chimes to wake the application tens of times a second.
class AudioSinkChime final : public QObject, public ChimeOutput
{
    Q_OBJECT

public:
    AudioSinkChime();
    ~AudioSinkChime() override;
    Q_DISABLE_COPY_MOVE(AudioSinkChime)

    void play(double volume) override;
    void stop() override;
    // The chime could be read from the resources.
    bool isLoaded() const { return !m_samples.isEmpty(); }
    // From play() until the chime has had the time to play through, or stop().
    bool isPlaying() const { return m_sink != nullptr; }

private:
    void streamStateChanged(quint64 chime, QAudio::State state);

    QAudioFormat m_format;
    QByteArray m_samples; // 16-bit PCM at full volume, a short silence at its end
    QByteArray m_played;  // the samples at the volume of the chime playing
    QBuffer m_source;
    std::unique_ptr<QAudioSink> m_sink;
    quint64 m_chimes = 0; // chimes started, the last one's number
    // The stream takes the whole chime long before the sound server has played it: it closes once the chime's
    // own duration is over.
    QTimer m_end;
};
