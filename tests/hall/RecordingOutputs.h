/*
 * Lets a test check the order and timing of an announcement by comparing text lines. The chime and
 * the speech output share one AnnouncementLog, so their calls end up in a single sequence, for
 * example « chime 0.8 @0 » followed by « speech stop @400 ». Nothing is played, and an utterance
 * ends when the test calls finish().
 */
#pragma once

#include "hall/ChimeOutput.h"
#include "hall/SpeechOutput.h"

#include <QStringList>

#include "ManualScheduler.h"

// Speech and chime back ends that write what they are asked, with the manual time, into one shared log.
class AnnouncementLog
{
public:
    explicit AnnouncementLog(const ManualScheduler& scheduler)
        : m_scheduler(scheduler)
    {}
    void add(const QString& line) { lines << QStringLiteral("%1 @%2").arg(line).arg(m_scheduler.monotonicMs()); }

    QStringList lines;

private:
    // Held by reference, so the scheduler must outlive the log, as the log must outlive both
    // outputs.
    const ManualScheduler& m_scheduler;
};

class RecordingChime final : public ChimeOutput
{
public:
    explicit RecordingChime(AnnouncementLog& log)
        : m_log(log)
    {}
    void play(double volume) override { m_log.add(QStringLiteral("chime %1").arg(volume)); }
    void stop() override { m_log.add(QStringLiteral("chime stop")); }

private:
    AnnouncementLog& m_log;
};

class RecordingSpeech final : public SpeechOutput
{
public:
    explicit RecordingSpeech(AnnouncementLog& log)
        : m_log(log)
    {}
    bool isReady() const override { return ready; }
    std::vector<HallVoice> voices() const override { return installed; }
    void say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume) override
    {
        // A dash stands for a call without a voice: « say 42 - rate 0.9 volume 0.8 ».
        m_log.add(QStringLiteral("say %1 %2 rate %3 volume %4")
                      .arg(text, voice ? voice->name : QStringLiteral("-"))
                      .arg(rate)
                      .arg(volume));
    }
    void stop() override { m_log.add(QStringLiteral("speech stop")); }
    void finish() const { reportFinished(); }

    bool ready = true;
    std::vector<HallVoice> installed;

private:
    AnnouncementLog& m_log;
};
