#pragma once

#include "hall/SpeechOutput.h"

#include <QObject>
#include <QTextToSpeech>
#include <QVoice>

// The "speechd" engine (speech-dispatcher with espeak-ng), named explicitly because the order of the
// installed engines changes between runs. Its constructor blocks for over a second: create it once.
class TextToSpeechOutput final : public QObject, public SpeechOutput
{
    Q_OBJECT

public:
    explicit TextToSpeechOutput(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TextToSpeechOutput)

    bool isReady() const override;
    std::vector<HallVoice> voices() const override;
    void say(const QString& text, const std::optional<HallVoice>& voice, double rate, double volume) override;
    void stop() override;
    // The voice the engine speaks with now.
    QString voiceName() const;

private:
    void followState(QTextToSpeech::State state);

    QTextToSpeech m_engine;
    QVoice m_defaultVoice; // the engine's own for French
    // The utterance of the last say(): it ends when the engine, having spoken, is ready again. A Ready that
    // comes before its Speaking belongs to a stopped utterance.
    bool m_pending = false;
    bool m_started = false;
};
