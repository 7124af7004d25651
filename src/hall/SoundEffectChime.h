#pragma once

#include "hall/ChimeOutput.h"

#include <QSoundEffect>

// The project's own chime, a short WAV in the hall's resources.
class SoundEffectChime final : public ChimeOutput
{
public:
    SoundEffectChime();

    void play(double volume) override;
    void stop() override;
    bool isPlaying() const { return m_effect.isPlaying(); }
    const QSoundEffect& effect() const { return m_effect; }

private:
    QSoundEffect m_effect;
};
