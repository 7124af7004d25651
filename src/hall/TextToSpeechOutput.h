#pragma once

#include "hall/SpeechOutput.h"

#include <QObject>
#include <QThread>

// The "speechd" engine (speech-dispatcher with espeak-ng), named explicitly because the order of the
// installed engines changes between runs. Its engine lists every installed voice when it starts, for seconds:
// it is built, used and destroyed on a thread of its own, and this object speaks to it through queued calls,
// so the windows answer meanwhile. Until it has started, and while it is in error, it is not ready.
class TextToSpeechOutput final : public QObject, public SpeechOutput
{
    Q_OBJECT

public:
    explicit TextToSpeechOutput(QObject* parent = nullptr);
    ~TextToSpeechOutput() override;
    Q_DISABLE_COPY_MOVE(TextToSpeechOutput)

    bool isReady() const override;
    std::vector<HallVoice> voices() const override;
    void say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume) override;
    void stop() override;
    // The voice the engine was last set to speak with.
    QString voiceName() const;

private:
    class Engine;

    void takeStart(bool ready, std::vector<HallVoice> voices, const QString& voiceName);
    void takeEnd(quint64 utterance);

    QThread m_thread;
    Engine* m_engine; // lives on m_thread, which deletes it when it stops
    bool m_ready = false;
    std::vector<HallVoice> m_voices;
    QString m_voiceName;
    // The utterance of the last say(), until its end or stop(): an end reported for an earlier one is not its end.
    quint64 m_utterance = 0;
    bool m_pending = false;
};
