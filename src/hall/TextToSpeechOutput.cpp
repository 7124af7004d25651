#include "hall/TextToSpeechOutput.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextToSpeech>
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

std::vector<HallVoice> hallVoices(const QList<QVoice>& installed)
{
    std::vector<HallVoice> voices;
    for (const QVoice& voice : installed) {
        // QLocale::name() gives "fr_FR"; bcp47Name() would give the bare "fr" for France.
        voices.push_back({voice.name(), voice.locale().name().replace(u'_', u'-'), genderOf(voice), 1});
    }
    return voices;
}
} // namespace

// The engine's side, on the speech thread: the QTextToSpeech engine is created, used and destroyed there, and
// what the output needs to know comes back to it as queued calls.
class TextToSpeechOutput::Engine final : public QObject
{
public:
    explicit Engine(TextToSpeechOutput& output)
        : m_output(output)
    {}

    void start()
    {
        m_speech = new QTextToSpeech(QStringLiteral("speechd"), this);
        m_speech->setLocale(QLocale(QLocale::French, QLocale::France));
        m_defaultVoice = m_speech->voice();
        m_installed = m_speech->availableVoices();
        connect(m_speech, &QTextToSpeech::stateChanged, this, &Engine::followState);
        post([ready = isReady(), voices = hallVoices(m_installed), name = m_defaultVoice.name()](
                 TextToSpeechOutput& output) { output.takeStart(ready, voices, name); });
    }

    // Without a voice of its own the engine's French voice speaks, not the one the last number was given.
    void say(quint64 utterance, const QString& text, const QString& voiceName, double rate, double volume)
    {
        QVoice chosen = m_defaultVoice;
        for (const QVoice& candidate : m_installed) {
            if (candidate.name() == voiceName) {
                chosen = candidate;
                break;
            }
        }
        if (m_speech->voice() != chosen) {
            m_speech->setVoice(chosen);
        }
        m_speech->setRate(rateOffset(rate));
        m_speech->setVolume(std::clamp(volume, 0.0, 1.0));
        m_utterance = utterance;
        m_pending = true;
        m_started = false;
        m_speech->say(text);
        post([name = m_speech->voice().name()](TextToSpeechOutput& output) { output.m_voiceName = name; });
    }

    // The engine's stop cancels the speech of every client of speech-dispatcher, a screen reader's included:
    // it is called only while an utterance of ours is under way.
    void stop()
    {
        if (!m_pending) {
            return;
        }
        m_pending = false;
        m_speech->stop(QTextToSpeech::BoundaryHint::Immediate);
    }

private:
    bool isReady() const
    {
        return m_speech->engine() == QLatin1String("speechd") && m_speech->state() != QTextToSpeech::Error;
    }

    // The utterance ends when the engine, having spoken, is ready again. A Ready that comes before its Speaking
    // belongs to a stopped utterance.
    void followState(QTextToSpeech::State state)
    {
        post([ready = isReady()](TextToSpeechOutput& output) { output.m_ready = ready; });
        if (!m_pending) {
            return;
        }
        if (state == QTextToSpeech::Speaking) {
            m_started = true;
        } else if (state == QTextToSpeech::Error || (state == QTextToSpeech::Ready && m_started)) {
            m_pending = false;
            post([utterance = m_utterance](TextToSpeechOutput& output) { output.takeEnd(utterance); });
        }
    }

    template <typename Call> void post(Call call)
    {
        QMetaObject::invokeMethod(
            &m_output, [&output = m_output, call = std::move(call)] { call(output); }, Qt::QueuedConnection);
    }

    TextToSpeechOutput& m_output;
    QTextToSpeech* m_speech = nullptr;
    QVoice m_defaultVoice; // the engine's own for French
    QList<QVoice> m_installed;
    quint64 m_utterance = 0;
    bool m_pending = false;
    bool m_started = false;
};

TextToSpeechOutput::TextToSpeechOutput(QObject* parent)
    : QObject(parent)
    , m_engine(new Engine(*this))
{
    m_thread.setObjectName(QStringLiteral("speech"));
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->start(); });
}

TextToSpeechOutput::~TextToSpeechOutput()
{
    // The thread deletes the engine as it stops; calls it has not run yet go with it.
    m_thread.quit();
    m_thread.wait();
}

bool TextToSpeechOutput::isReady() const
{
    return m_ready;
}

std::vector<HallVoice> TextToSpeechOutput::voices() const
{
    return m_voices;
}

void TextToSpeechOutput::say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume)
{
    ++m_utterance;
    m_pending = true;
    QMetaObject::invokeMethod(
        m_engine,
        [engine = m_engine, utterance = m_utterance, text, name = voice ? voice->name : QString(), rate, volume] {
            engine->say(utterance, text, name, rate, volume);
        });
}

QString TextToSpeechOutput::voiceName() const
{
    return m_voiceName;
}

void TextToSpeechOutput::stop()
{
    if (!m_pending) {
        return;
    }
    m_pending = false;
    QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->stop(); });
}

void TextToSpeechOutput::takeStart(bool ready, std::vector<HallVoice> voices, const QString& voiceName)
{
    m_ready = ready;
    m_voices = std::move(voices);
    m_voiceName = voiceName;
}

void TextToSpeechOutput::takeEnd(quint64 utterance)
{
    if (m_pending && utterance == m_utterance) {
        m_pending = false;
        reportFinished();
    }
}
