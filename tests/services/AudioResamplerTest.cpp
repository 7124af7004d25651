/*
 * Checks that audio in several device formats becomes 16 kHz mono Int16 without losing its length
 * or its pitch. A generated 440 Hz tone is cut into three buffers, fed in order to one resampler,
 * and the joined output is compared sample by sample with the same sine computed at 16 kHz. Two
 * further tests cover input that needs no conversion and the bound on the output size.
 */
#include "services/AudioResampler.h"

#include <QAudioFormat>

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{
QAudioFormat formatOf(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// A 440 Hz tone at half level, the same in every channel.
QByteArray tone(const QAudioFormat& format, qsizetype frames)
{
    // Can stay uninitialised because the loops below write every sample of every channel.
    QByteArray data(frames * format.bytesPerFrame(), Qt::Uninitialized);
    char* out = data.data();
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const double value = 0.5 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(frame) / format.sampleRate());
        for (int channel = 0; channel < format.channelCount(); ++channel) {
            // Whatever is not Float is written as qint16, so the formats passed in must be Float
            // or Int16.
            if (format.sampleFormat() == QAudioFormat::Float) {
                const auto sample = static_cast<float>(value);
                std::memcpy(out, &sample, sizeof sample);
            } else {
                const auto sample = static_cast<qint16>(std::lround(value * 32767.0));
                std::memcpy(out, &sample, sizeof sample);
            }
            out += format.bytesPerSample();
        }
    }
    return data;
}

std::vector<qint16> samplesOf(const QByteArray& data)
{
    std::vector<qint16> samples(static_cast<size_t>(data.size()) / sizeof(qint16));
    // An empty vector may give a null data(), which memcpy must not receive even for zero bytes.
    if (samples.empty()) {
        return samples;
    }
    std::memcpy(samples.data(), data.constData(), samples.size() * sizeof(qint16));
    return samples;
}

// The tone as it should be at an output index, on the Int16 scale. One period takes 16000 / 440,
// about 36.4 samples, so the first peak of about 16384 comes near index 9.
double expectedAt(qsizetype index)
{
    return 0.5 * 32768.0 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(index) / 16000.0);
}
} // namespace

TEST(AudioResampler, DeviceFormatsBecomeSixteenKilohertzMono)
{
    const struct
    {
        const char* name;
        QAudioFormat format;
        qsizetype frames;
    } cases[] = {
        {"48 kHz stereo float", formatOf(48000, 2, QAudioFormat::Float), 4096},
        {"44.1 kHz stereo Int16", formatOf(44100, 2, QAudioFormat::Int16), 4096},
        {"one frame at 44.1 kHz", formatOf(44100, 2, QAudioFormat::Int16), 1},
        {"16 kHz mono float", formatOf(16000, 1, QAudioFormat::Float), 1000},
        {"8 kHz mono Int16", formatOf(8000, 1, QAudioFormat::Int16), 1000},
    };
    for (const auto& c : cases) {
        // One resampler lives through the three buffers of a case, so what it carries from one to
        // the next is tested, and a new one keeps the formats apart.
        AudioResampler resampler;
        const QByteArray input = tone(c.format, c.frames * 3);
        const qsizetype chunkBytes = c.frames * c.format.bytesPerFrame();
        std::vector<qint16> output;
        for (qsizetype offset = 0; offset < input.size(); offset += chunkBytes) {
            const QByteArray converted = resampler.convert(input.mid(offset, chunkBytes), c.format);
            const auto frames = static_cast<qsizetype>(converted.size() / sizeof(qint16));
            EXPECT_LE(frames, AudioResampler::capacityFor(c.frames, c.format.sampleRate())) << c.name;
            const std::vector<qint16> samples = samplesOf(converted);
            output.insert(output.end(), samples.begin(), samples.end());
        }
        // Cut into buffers or not, the stream keeps its length and its tone.
        const double expectedFrames = static_cast<double>(c.frames * 3) * 16000.0 / c.format.sampleRate();
        // At 44.1 kHz, 12288 input frames make 4458.2 output frames, so 4458 or 4459 samples pass.
        EXPECT_NEAR(static_cast<double>(output.size()), expectedFrames, 1.0) << c.name;
        for (size_t i = 0; i < output.size(); ++i) {
            // The tolerance of 400 is about 2.4% of the peak. The check is fatal, so a wrong
            // stream stops at its first bad sample.
            ASSERT_NEAR(output[i], expectedAt(static_cast<qsizetype>(i)), 400.0) << c.name << " sample " << i;
        }
    }
}

TEST(AudioResampler, ABufferAlreadyRightPassesUnchanged)
{
    AudioResampler resampler;
    const QAudioFormat target = AudioResampler::targetFormat();
    EXPECT_EQ(target, formatOf(16000, 1, QAudioFormat::Int16));
    const QByteArray input = tone(target, 512);
    const QByteArray output = resampler.convert(input, target);
    // Sharing proves that the same data came back without a copy, which equal bytes alone would
    // not.
    EXPECT_TRUE(output.isSharedWith(input));
}

// For 4096 frames at 48 kHz the ratio gives 1365.3, rounded up to 1366, plus one makes 1367. An
// exact ratio gets the extra frame too: 1000 frames at 8 kHz give 2001.
TEST(AudioResampler, CapacityIsTheRoundedUpRatioPlusOneFrame)
{
    EXPECT_EQ(AudioResampler::capacityFor(4096, 48000), 1367);
    EXPECT_EQ(AudioResampler::capacityFor(4096, 44100), 1488);
    EXPECT_EQ(AudioResampler::capacityFor(1, 44100), 2);
    EXPECT_EQ(AudioResampler::capacityFor(1000, 8000), 2001);
}
