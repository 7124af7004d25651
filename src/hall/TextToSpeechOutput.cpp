#include "hall/TextToSpeechOutput.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVoice>

#include <algorithm>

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
// The speeds of speech-dispatcher's espeak-ng module, in words a minute: its normal one, and the slowest and
// fastest it reaches at the ends of the rate scale.
constexpr double normalSpeed = 170;
constexpr double slowestSpeed = 80;
constexpr double fastestSpeed = 449;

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
    // speech-dispatcher gives its voices no gender; espeak-ng's voice types read "<language>+female2",
    // "<language>+male1": a woman's and a man's voice that sound apart.
    static const QRegularExpression voiceType(QStringLiteral("\\+(female|male)[0-9]+$"));
    const QRegularExpressionMatch type = voiceType.match(voice.name());
    if (type.hasMatch()) {
        return type.captured(1) == QLatin1String("female") ? HallVoice::Gender::female : HallVoice::Gender::male;
    }
    return HallVoice::Gender::unknown;
}

// Qt's rate is an offset within -1 to 1 that the module maps linearly onto its slowest, normal and fastest
// speeds: a factor of the normal speed becomes the offset that gives that speed.
double rateOffset(double factor)
{
    const double speed = factor * normalSpeed;
    const double offset = speed < normalSpeed ? (speed - normalSpeed) / (normalSpeed - slowestSpeed)
                                              : (speed - normalSpeed) / (fastestSpeed - normalSpeed);
    return std::clamp(offset, -1.0, 1.0);
}
} // namespace

TextToSpeechOutput::TextToSpeechOutput(QObject* parent)
    : QObject(parent)
    , m_engine(QStringLiteral("speechd"))
{
    m_engine.setLocale(QLocale(QLocale::French, QLocale::France));
    m_defaultVoice = m_engine.voice();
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
    // Without a voice of its own the engine's French voice speaks, not the one the last number was given.
    QVoice chosen = m_defaultVoice;
    if (voice) {
        const QList<QVoice> installed = m_engine.availableVoices();
        for (const QVoice& candidate : installed) {
            if (candidate.name() == voice->name) {
                chosen = candidate;
                break;
            }
        }
    }
    if (m_engine.voice() != chosen) {
        m_engine.setVoice(chosen);
    }
    m_engine.setRate(rateOffset(rate));
    m_engine.setVolume(std::clamp(volume, 0.0, 1.0));
    m_pending = true;
    m_started = false;
    m_engine.say(text);
}

QString TextToSpeechOutput::voiceName() const
{
    return m_engine.voice().name();
}

void TextToSpeechOutput::stop()
{
    // The engine's stop cancels the speech of every client of speech-dispatcher, a screen reader's included:
    // it is called only while an utterance of ours is under way.
    if (!m_pending) {
        return;
    }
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
