#pragma once

#include "services/SpeechRecogniserDecoder.h"

#include <QHash>

#include <future>
#include <memory>
#include <mutex>

// The speech models loaded in this run, shared by every dictation: a model is loaded once, in the
// background, and kept for the life of the run. A load that failed is forgotten, so that a later request
// (after the folder was mended) tries again. Made once by whoever owns the run's objects.
class SpeechRecogniserModels final
{
public:
    using Decoder = std::shared_ptr<SpeechRecogniserDecoder>;

    SpeechRecogniserModels() = default;
    // Waits for the loads still running.
    ~SpeechRecogniserModels() = default;
    SpeechRecogniserModels(const SpeechRecogniserModels&) = delete;
    SpeechRecogniserModels& operator=(const SpeechRecogniserModels&) = delete;

    // The decoder of these files, loading it off the calling thread the first time; it gives nothing when
    // pocketsphinx cannot load them.
    std::shared_future<Decoder> load(const SpeechModelFiles& files);
    // A load that has ended without a decoder.
    static bool hasFailed(const std::shared_future<Decoder>& load);

private:
    std::mutex m_mutex;
    QHash<QString, std::shared_future<Decoder>> m_loads;
};
