#include "hall/TextToSpeechOutput.h"

#include <QLocale>
#include <QVoice>

#if defined(__SANITIZE_ADDRESS__)
// Debug builds run under AddressSanitizer. speech-dispatcher's client scans its list of a few thousand voices
// with strstr, which the sanitizer's checking strstr turns from a second into minutes; and the Qt engine
// never frees one reply of that list. Its speech plug-in, unloaded at exit, also leaves formatted strings whose
// caller the sanitizer can no longer name (only vasprintf shows).
extern "C" const char* __asan_default_options()
{
    return "intercept_strstr=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libspeechd.so\nleak:__vasprintf_internal\n";
}
#endif

namespace
{
HallVoice::Gender genderOf(const QVoice& voice)
{
    switch (voice.gender()) {
    case QVoice::Male:
        return HallVoice::Gender::male;
    case QVoice::Female:
        return HallVoice::Gender::female;
    case QVoice::Unknown:
        break;
    }
    return HallVoice::Gender::unknown;
}
} // namespace

TextToSpeechOutput::TextToSpeechOutput(QObject* parent)
    : QObject(parent)
    , m_engine(QStringLiteral("speechd"))
{
    m_engine.setLocale(QLocale(QLocale::French, QLocale::France));
    connect(&m_engine, &QTextToSpeech::stateChanged, this, &TextToSpeechOutput::followState);
}

bool TextToSpeechOutput::isReady() const
{
    return m_engine.engine() == QLatin1String("speechd") && m_engine.state() != QTextToSpeech::Error;
}

std::vector<HallVoice> TextToSpeechOutput::voices() const
{
    std::vector<HallVoice> voices;
    const QList<QVoice> installed = m_engine.availableVoices();
    for (const QVoice& voice : installed) {
        // QLocale::name() gives "fr_FR"; bcp47Name() would give the bare "fr" for France.
        voices.push_back({voice.name(), voice.locale().name().replace(u'_', u'-'), genderOf(voice), 1});
    }
    return voices;
}

void TextToSpeechOutput::say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume)
{
    if (voice) {
        const QList<QVoice> installed = m_engine.availableVoices();
        for (const QVoice& candidate : installed) {
            if (candidate.name() == voice->name) {
                m_engine.setVoice(candidate);
                break;
            }
        }
    }
    // Qt's rate is an offset from the engine's default speed within -1 to 1.
    m_engine.setRate(std::clamp(rate - 1.0, -1.0, 1.0));
    m_engine.setVolume(std::clamp(volume, 0.0, 1.0));
    m_pending = true;
    m_started = false;
    m_engine.say(text);
}

void TextToSpeechOutput::stop()
{
    m_pending = false;
    m_engine.stop(QTextToSpeech::BoundaryHint::Immediate);
}

void TextToSpeechOutput::followState(QTextToSpeech::State state)
{
    if (!m_pending) {
        return;
    }
    if (state == QTextToSpeech::Speaking) {
        m_started = true;
    } else if (state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && m_started)) {
        m_pending = false;
        reportFinished();
    }
}
