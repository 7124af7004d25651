#pragma once

#include "engine/Announcer.h"

#include <memory>

class ChimeOutput;
class ScheduledTimer;
class Scheduler;
class SpeechOutput;

// Announces each drawn number in the hall: the chime, then the number read in French, both as the loto's
// settings ask and at its volume. Each announcement cuts the previous one off.
class HallAnnouncer final : public Announcer
{
public:
    // The scheduler must outlive the announcer.
    HallAnnouncer(Scheduler& scheduler, std::unique_ptr<ChimeOutput> chime);
    ~HallAnnouncer() override;

    // The speech engine takes over a second to start, so the shell hands it over once the admin window is
    // up; until then, and while the engine is in error, numbers get the chime only.
    void setSpeech(std::unique_ptr<SpeechOutput> speech);

    void announce(qint64 number, const GameNight& night) override;
    // From the call until the utterance of that call has ended, however long the synthesizer speaks: the hall's
    // hold on a new number follows it and gives up on its own after a few seconds.
    bool isSpeaking() const override { return m_speaking; }

private:
    void silence();
    void speak(qint64 number, bool male, double volume);
    void endSpeaking();

    std::unique_ptr<ChimeOutput> m_chime;
    std::unique_ptr<SpeechOutput> m_speech;
    std::unique_ptr<ScheduledTimer> m_voiceDelay;
    bool m_speaking = false;
};
