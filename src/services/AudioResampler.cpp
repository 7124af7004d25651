/*
 * Converts a stream of device buffers, one convert call at a time. Each call mixes the frames down
 * to mono floats, puts the previous buffer's last sample in front, then steps through them at the
 * ratio of the two rates. The last sample and the leftover position stay in the object for the
 * next call, so buffers must come in stream order and keep one sample rate until reset.
 */
#include "services/AudioResampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int targetRate = 16000;

float sampleAt(const char* frame, QAudioFormat::SampleFormat format, int channel)
{
    switch (format) {
    case QAudioFormat::UInt8:
        // Unsigned 8-bit audio has its silence at 128, so 128 gives 0 and 0 gives -1.
        return (static_cast<float>(reinterpret_cast<const quint8*>(frame)[channel]) - 128.0F) / 128.0F;
    case QAudioFormat::Int16: {
        qint16 value = 0;
        // Copied rather than read through a cast pointer, since the bytes may not be aligned for
        // the type.
        std::memcpy(&value, frame + channel * sizeof(qint16), sizeof value);
        return static_cast<float>(value) / 32768.0F;
    }
    case QAudioFormat::Int32: {
        qint32 value = 0;
        std::memcpy(&value, frame + channel * sizeof(qint32), sizeof value);
        // Divided as a double because a float cannot hold all 32 bits; only the result is
        // narrowed.
        return static_cast<float>(static_cast<double>(value) / 2147483648.0);
    }
    case QAudioFormat::Float: {
        float value = 0.0F;
        std::memcpy(&value, frame + channel * sizeof(float), sizeof value);
        return value;
    }
    case QAudioFormat::Unknown:
    case QAudioFormat::NSampleFormats:
        break;
    }
    return 0.0F;
}

qint16 toInt16(float sample)
{
    // Full scale is not symmetric: -1 gives -32768, but +1 would give 32768, one too many for 16
    // bits, so it is held at 32767.
    const float clamped = std::clamp(sample, -1.0F, 1.0F);
    return static_cast<qint16>(std::lround(std::min(clamped * 32768.0F, 32767.0F)));
}
} // namespace

QAudioFormat AudioResampler::targetFormat()
{
    QAudioFormat format;
    format.setSampleRate(targetRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

qsizetype AudioResampler::capacityFor(qsizetype frames, int sampleRate)
{
    const double ratio = static_cast<double>(targetRate) / sampleRate;
    // For example, 1000 frames at 48000 Hz give 333.3, rounded up to 334, plus one for the carried
    // position: 335. The rate must not be zero.
    return static_cast<qsizetype>(std::ceil(static_cast<double>(frames) * ratio)) + 1;
}

void AudioResampler::reset()
{
    m_previous = 0.0F;
    m_hasPrevious = false;
    m_position = 0.0;
}

QByteArray AudioResampler::convert(const QByteArray& buffer, const QAudioFormat& format)
{
    if (format == targetFormat()) {
        return buffer;
    }
    if (!format.isValid() || format.bytesPerFrame() <= 0) {
        return {};
    }
    // Bytes after the last whole frame are ignored; a buffer shorter than one frame leaves the
    // carried state untouched.
    std::vector<float> samples = monoSamples(buffer, format);
    if (samples.empty()) {
        return {};
    }
    if (m_hasPrevious) {
        // Index 0 is now the previous buffer's last frame, the origin m_position is counted from,
        // so samples can be interpolated across the join.
        samples.insert(samples.begin(), m_previous);
    }
    const double step = static_cast<double>(format.sampleRate()) / targetRate;
    const auto last = static_cast<double>(samples.size() - 1);
    std::vector<qint16> output;
    output.reserve(static_cast<size_t>(capacityFor(static_cast<qsizetype>(samples.size()), format.sampleRate())));
    double position = m_position;
    for (; position <= last; position += step) {
        const auto index = static_cast<size_t>(position);
        const double fraction = position - static_cast<double>(index);
        // At exactly the last sample there is no right neighbour; the sample stands in for it.
        const float next = index + 1 < samples.size() ? samples[index + 1] : samples[index];
        output.push_back(toInt16(static_cast<float>(samples[index] + (next - samples[index]) * fraction)));
    }
    m_previous = samples.back();
    m_hasPrevious = true;
    // At 48000 Hz the step is 3. A first buffer of 4 frames gives samples at 0 and 3, stops at 6
    // and carries 6 - 3 = 3, which is frame 6 of the stream.
    m_position = position - last;
    return QByteArray(reinterpret_cast<const char*>(output.data()),
                      static_cast<qsizetype>(output.size() * sizeof(qint16)));
}

std::vector<float> AudioResampler::monoSamples(const QByteArray& buffer, const QAudioFormat& format) const
{
    const int channels = format.channelCount();
    const qsizetype frames = buffer.size() / format.bytesPerFrame();
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames));
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const char* data = buffer.constData() + frame * format.bytesPerFrame();
        float sum = 0.0F;
        for (int channel = 0; channel < channels; ++channel) {
            sum += sampleAt(data, format.sampleFormat(), channel);
        }
        samples.push_back(sum / static_cast<float>(channels));
    }
    return samples;
}
