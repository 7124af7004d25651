#pragma once

#include "services/AudioResampler.h"
#include "services/SpeechRecogniser.h"
#include "services/SpeechRecogniserModels.h"

#include <memory>
#include <optional>
#include <thread>

class SpeechRecogniserAudio;
class UserDefaults;

// Recognition with pocketsphinx on this computer. The sound comes from an audio source on the main
// thread, is resampled there and queued; a worker thread of each attempt decodes it and hands every result
// back to the main thread. A pause in the speech closes a stretch with a final result. The model folder
// is the setting `modelFolderKey`; without a usable model every start fails as "model unavailable", and a
// dictation whose model failed does not try it again.
class SpeechRecogniserSphinx final : public SpeechRecogniser
{
    Q_OBJECT

public:
    static const QString modelFolderKey;

    SpeechRecogniserSphinx(SpeechRecogniserModels& models,
                           const UserDefaults& defaults,
                           std::unique_ptr<SpeechRecogniserAudio> audio,
                           QObject* parent = nullptr);
    // Stops the sound and waits for the worker, so that nothing arrives after.
    ~SpeechRecogniserSphinx() override;

    void warmUp() override;
    void start(quint64 attempt, const QStringList& vocabulary) override;
    void stop() override;
    void cancel() override;

private:
    class Attempt;

    std::optional<SpeechModelFiles> modelFiles();
    void decode(const std::shared_ptr<Attempt>& attempt,
                const std::shared_future<SpeechRecogniserModels::Decoder>& model);
    void onModelFailed(const std::shared_ptr<Attempt>& attempt);
    void onDecodingEnded(const std::shared_ptr<Attempt>& attempt, const QString& error);
    void joinWorker();

    SpeechRecogniserModels& m_models;
    const UserDefaults& m_defaults;
    std::unique_ptr<SpeechRecogniserAudio> m_audio;
    AudioResampler m_resampler;
    std::shared_future<SpeechRecogniserModels::Decoder> m_model;
    std::shared_ptr<Attempt> m_attempt;
    std::thread m_worker;
    bool m_modelFailed = false;
};
