#pragma once

#include "services/SpeechRecogniserAudio.h"

#include <QTimer>

// A recording played as if it came from a microphone: its raw samples in a known format, handed over in
// buffers of 4096 frames from the event loop, then the end of the sound.
class RecordedAudioSource final : public SpeechRecogniserAudio
{
    Q_OBJECT

public:
    RecordedAudioSource(const QByteArray& samples, const QAudioFormat& format);

    QString start() override;
    void stop() override;
    QAudioFormat format() const override { return m_format; }

    int starts() const { return m_starts; }

private:
    void sendNextBuffer();

    QByteArray m_samples;
    QAudioFormat m_format;
    QTimer m_timer;
    qsizetype m_offset = 0;
    int m_starts = 0;
};
