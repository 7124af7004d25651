#include "hall/AudioSinkChime.h"

#include <QAudioSink>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace
{
// Played after the chime, so that closing the stream on time never cuts the chime's tail.
constexpr int trailingSilenceMs = 150;
// A short buffer: the chime sounds at once, not half a second after the draw.
constexpr int bufferMs = 100;
// The sound server's own delay before the first sample sounds, at most.
constexpr int outputLatencyMs = 150;

struct Pcm
{
    QAudioFormat format;
    QByteArray samples;
};

// The 16-bit PCM of a RIFF WAVE file, or nothing.
Pcm readWave(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") {
        return {};
    }
    Pcm pcm;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const auto size = static_cast<qsizetype>(qFromLittleEndian<quint32>(file.constData() + at + 4));
        const qsizetype body = at + 8;
        if (size > file.size() - body) {
            return {};
        }
        if (id == "fmt " && size >= 16) {
            const char* fmt = file.constData() + body;
            if (qFromLittleEndian<quint16>(fmt) != 1 || qFromLittleEndian<quint16>(fmt + 14) != 16) {
                return {};
            }
            pcm.format.setChannelCount(qFromLittleEndian<quint16>(fmt + 2));
            pcm.format.setSampleRate(static_cast<int>(qFromLittleEndian<quint32>(fmt + 4)));
            pcm.format.setSampleFormat(QAudioFormat::Int16);
        } else if (id == "data") {
            pcm.samples = file.mid(body, size);
        }
        at = body + size + (size % 2);
    }
    return pcm.format.isValid() && !pcm.samples.isEmpty() ? pcm : Pcm{};
}
Q_LOGGING_CATEGORY(lcChime, "ludora.hall.chime")
} // namespace

AudioSinkChime::AudioSinkChime()
{
    m_end.setSingleShot(true);
    connect(&m_end, &QTimer::timeout, this, &AudioSinkChime::stop);
    QFile file(QStringLiteral(":/hall/chime.wav"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcChime) << "the chime's sound cannot be read:" << file.errorString();
        return;
    }
    Pcm pcm = readWave(file.readAll());
    if (pcm.samples.isEmpty()) {
        qCWarning(lcChime) << "the chime's sound is no 16-bit PCM WAV file: the draws stay silent";
        return;
    }
    m_format = pcm.format;
    m_samples = pcm.samples + QByteArray(m_format.bytesForDuration(trailingSilenceMs * 1000), '\0');
}

AudioSinkChime::~AudioSinkChime()
{
    stop();
}

void AudioSinkChime::play(double volume)
{
    stop();
    if (m_samples.isEmpty()) {
        return;
    }
    // The volume is applied to the samples here: the chime never goes louder than its file, which peaks at
    // −3 dBFS.
    const double gain = std::clamp(volume, 0.0, 1.0);
    m_played.resize(m_samples.size());
    const auto* from = reinterpret_cast<const qint16*>(m_samples.constData());
    auto* to = reinterpret_cast<qint16*>(m_played.data());
    std::transform(from, from + m_samples.size() / 2, to, [gain](qint16 sample) {
        return static_cast<qint16>(std::lround(sample * gain));
    });
    m_source.close();
    m_source.setBuffer(&m_played);
    m_source.open(QIODevice::ReadOnly);

    m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), m_format);
    const quint64 chime = ++m_chimes;
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this, chime](QAudio::State state) {
        streamStateChanged(chime, state);
    });
    m_sink->setBufferSize(m_format.bytesForDuration(bufferMs * 1000));
    m_sink->start(&m_source);
    if (m_sink->error() != QAudio::NoError) {
        qCWarning(lcChime) << "the chime's sound output did not start:" << m_sink->error();
        m_sink.reset();
        return;
    }
    m_end.start(static_cast<int>(m_format.durationForBytes(static_cast<qint32>(m_played.size())) / 1000) +
                outputLatencyMs);
}

void AudioSinkChime::stop()
{
    m_end.stop();
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
}

void AudioSinkChime::streamStateChanged(quint64 chime, QAudio::State state)
{
    // A stream that stopped on its own lost its device: it closes, after its own signal has returned, unless a
    // later chime has taken its place.
    if (state != QAudio::StoppedState) {
        return;
    }
    if (chime == m_chimes && m_sink && m_sink->error() != QAudio::NoError) {
        qCWarning(lcChime) << "the chime's sound output stopped:" << m_sink->error();
    }
    QMetaObject::invokeMethod(
        this,
        [this, chime] {
            if (chime == m_chimes) {
                stop();
            }
        },
        Qt::QueuedConnection);
}
