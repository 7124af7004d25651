#pragma once

#include "services/SpeechRecogniserAudio.h"

#include <memory>

class QAudioSource;
class QIODevice;

// The default input device. It is asked for the recogniser's own format (16 kHz mono, 16 bits) and
// otherwise gives its preferred one, which the recogniser resamples.
class SpeechRecogniserMicrophone final : public SpeechRecogniserAudio
{
    Q_OBJECT

public:
    explicit SpeechRecogniserMicrophone(QObject* parent = nullptr);
    ~SpeechRecogniserMicrophone() override;

    QString start() override;
    void stop() override;
    QAudioFormat format() const override { return m_format; }

private:
    void onStateChanged();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
};
