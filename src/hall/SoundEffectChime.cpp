/*
 * Loads one bundled WAV at construction, so play() only sets its volume and starts it, staying
 * silent after a load error.
 */
#include "hall/SoundEffectChime.h"

#include <QUrl>

SoundEffectChime::SoundEffectChime()
{
    m_effect.setSource(QUrl(QStringLiteral("qrc:/hall/chime.wav")));
}

void SoundEffectChime::play(double volume)
{
    if (m_effect.status() == QSoundEffect::Error) {
        return;
    }
    m_effect.setVolume(float(std::clamp(volume, 0.0, 1.0)));
    m_effect.play();
}

void SoundEffectChime::stop()
{
    m_effect.stop();
}
