/*
 * Replays a byte array as live sound: start() rewinds and arms a timer, and each tick emits one
 * slice until the bytes run out and the end is signalled.
 */
#include "RecordedAudioSource.h"

RecordedAudioSource::RecordedAudioSource(const QByteArray& samples, const QAudioFormat& format)
    : m_samples(samples)
    , m_format(format)
{
    // A zero interval fires from the event loop, so no buffer is emitted inside start() itself.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RecordedAudioSource::sendNextBuffer);
}

QString RecordedAudioSource::start()
{
    ++m_starts;
    m_offset = 0;
    m_timer.start();
    return {};
}

void RecordedAudioSource::stop()
{
    m_timer.stop();
}

void RecordedAudioSource::sendNextBuffer()
{
    const qsizetype bytes = 4096 * m_format.bytesPerFrame();
    emit captured(m_samples.mid(m_offset, bytes));
    m_offset += bytes;
    if (m_offset >= m_samples.size()) {
        m_timer.stop();
        emit ended({});
    }
}
