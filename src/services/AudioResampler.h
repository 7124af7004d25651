#pragma once

#include <QAudioFormat>
#include <QByteArray>

#include <vector>

// Turns the buffers of an audio device into 16 kHz mono signed 16-bit samples, the only format the
// recogniser reads. Channels are averaged and samples linearly interpolated; the position between two
// buffers is carried over, so a stream cut into buffers gives the same samples as in one piece. One
// resampler per stream: reset() before a new one.
class AudioResampler final
{
public:
    static QAudioFormat targetFormat();

    // A buffer already in the target format comes back as it is, without a copy.
    QByteArray convert(const QByteArray& buffer, const QAudioFormat& format);
    void reset();

    // The most frames `convert` can give for a buffer of `frames` frames at `sampleRate`.
    static qsizetype capacityFor(qsizetype frames, int sampleRate);

private:
    std::vector<float> monoSamples(const QByteArray& buffer, const QAudioFormat& format) const;

    float m_previous = 0.0F;
    bool m_hasPrevious = false;
    // Where the next output sample lies, in input frames from the previous buffer's last frame.
    double m_position = 0.0;
};
