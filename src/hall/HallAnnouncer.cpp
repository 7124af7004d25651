/*
 * Announces a drawn number with a chime and then a voice, each optional. A new announcement first
 * cuts off the previous one, and a timer holds the voice back while the chime sounds.
 */
#include "hall/HallAnnouncer.h"

#include "engine/Scheduler.h"
#include "hall/ChimeOutput.h"
#include "hall/SpeechOutput.h"
#include "model/GameNight.h"

namespace
{
constexpr qint64 voiceAfterChimeMs = 400;
constexpr double speechRate = 0.9;
} // namespace

HallAnnouncer::HallAnnouncer(Scheduler& scheduler, std::unique_ptr<ChimeOutput> chime)
    : m_chime(std::move(chime))
    , m_voiceDelay(scheduler.makeTimer())
{}

HallAnnouncer::~HallAnnouncer() = default;

void HallAnnouncer::setSpeech(std::unique_ptr<SpeechOutput> speech)
{
    // Done while the old output is still there: it stops that output and cancels a delayed
    // `speak`, which would otherwise use the new output, or a null one.
    silence();
    m_speech = std::move(speech);
    if (m_speech) {
        m_speech->setFinishedHandler([this] {
            // The end of an utterance said before this announcement's own is not this one's end.
            if (!m_voiceDelay->isActive()) {
                endSpeaking();
            }
        });
    }
}

void HallAnnouncer::announce(qint64 number, const GameNight& night)
{
    silence();
    if (night.soundEnabled() && m_chime) {
        m_chime->play(night.volume());
    }
    if (!night.voiceEnabled() || !m_speech || !m_speech->isReady()) {
        return;
    }
    // Set before the delay, so the wait after the chime counts as speaking too.
    m_speaking = true;
    const bool male = night.maleVoice();
    const double volume = night.volume();
    if (night.soundEnabled()) {
        // The voice and volume are copied now, so the delayed call does not depend on `night`
        // still existing.
        m_voiceDelay->start(voiceAfterChimeMs, [this, number, male, volume] { speak(number, male, volume); });
    } else {
        speak(number, male, volume);
    }
}

void HallAnnouncer::silence()
{
    // The timer goes first, so no utterance can start once the outputs are stopped.
    m_voiceDelay->stop();
    if (m_speech) {
        m_speech->stop();
    }
    endSpeaking();
    if (m_chime) {
        m_chime->stop();
    }
}

void HallAnnouncer::speak(qint64 number, bool male, double volume)
{
    const std::vector<HallVoice> voices = m_speech->voices();
    const std::optional<std::size_t> chosen = HallVoices::preferredVoice(voices, male);
    // Without a preferred voice none is passed, and the number is still said.
    m_speech->say(QString::number(number), chosen ? std::optional(voices[*chosen]) : std::nullopt, speechRate, volume);
}

void HallAnnouncer::endSpeaking()
{
    m_speaking = false;
}
