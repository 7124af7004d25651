/*
 * Keeps one shared load per set of model files, so that requests for the same files receive the
 * same future and hence the same decoder. load() starts a background load only when none is known
 * for the key or the known one failed. Its lock covers lookup and insertion together, so two
 * callers cannot both start one.
 */
#include "services/SpeechRecogniserModels.h"

#include "services/DictationLog.h"

#include <QElapsedTimer>

#include <chrono>

namespace
{
QString keyOf(const SpeechModelFiles& files)
{
    return files.acousticFolder + u'\n' + files.languageModel + u'\n' + files.dictionary;
}

SpeechRecogniserModels::Decoder loadAndLog(const SpeechModelFiles& files)
{
    QElapsedTimer timer;
    timer.start();
    SpeechRecogniserModels::Decoder decoder = SpeechRecogniserDecoder::load(files);
    if (decoder) {
        qCInfo(lcDictation,
               "Speech model warm-up: loaded %s in %.1f s",
               qUtf8Printable(files.acousticFolder),
               static_cast<double>(timer.elapsed()) / 1000.0);
    } else {
        qCWarning(
            lcDictation, "Speech model warm-up: pocketsphinx could not load %s", qUtf8Printable(files.acousticFolder));
    }
    return decoder;
}
} // namespace

bool SpeechRecogniserModels::hasFailed(const std::shared_future<Decoder>& load)
{
    // The zero wait only asks whether the result is there, so a load still running gives false at
    // once instead of blocking in get().
    return load.valid() && load.wait_for(std::chrono::seconds(0)) == std::future_status::ready && !load.get();
}

std::shared_future<SpeechRecogniserModels::Decoder> SpeechRecogniserModels::load(const SpeechModelFiles& files)
{
    const std::lock_guard lock(m_mutex);
    const QString key = keyOf(files);
    const auto known = m_loads.constFind(key);
    if (known != m_loads.cend() && !hasFailed(*known)) {
        return *known;
    }
    std::shared_future<Decoder> loading = std::async(std::launch::async, loadAndLog, files).share();
    m_loads.insert(key, loading);
    return loading;
}
