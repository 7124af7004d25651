#pragma once

#include "hall/HallVoices.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The voice that reads the numbers: the platform's synthesizer, or a recording one in tests.
class SpeechOutput
{
public:
    SpeechOutput() = default;
    virtual ~SpeechOutput() = default;
    Q_DISABLE_COPY_MOVE(SpeechOutput)

    // Started and in no error; until then the hall hears the chime only.
    virtual bool isReady() const = 0;
    virtual std::vector<HallVoice> voices() const = 0;
    // Speaks at once. Without a voice the engine's own French voice speaks. `rate` is a factor of the
    // engine's default speed, `volume` from 0 to 1.
    virtual void say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume) = 0;
    // Cuts the utterance at once; a stopped utterance never reports its end.
    virtual void stop() = 0;

    // Called once when the utterance of the last say() has ended, or failed.
    void setFinishedHandler(std::function<void()> handler) { m_finished = std::move(handler); }

protected:
    void reportFinished() const
    {
        if (m_finished) {
            m_finished();
        }
    }

private:
    std::function<void()> m_finished;
};
