#pragma once

#include <QString>

#include <memory>
#include <mutex>
#include <optional>

struct ps_decoder_s;

// The files of a speech model folder: the acoustic folder (the one holding "mdef"), the language model
// ("*.lm.bin", the one named like the acoustic folder, or the only one) and the only "*.dict".
struct SpeechModelFiles
{
    QString acousticFolder;
    QString languageModel;
    QString dictionary;

    bool operator==(const SpeechModelFiles&) const = default;
};

// The model files of a folder, or an English reason why the folder holds no usable model.
struct SpeechModelLookup
{
    std::optional<SpeechModelFiles> files;
    QString problem;
};

SpeechModelLookup findSpeechModel(const QString& folder);

// One loaded pocketsphinx decoder. Loading takes about a second: do it off the main thread. One
// utterance at a time: whoever decodes holds `mutex()` for the whole attempt.
class SpeechRecogniserDecoder final
{
public:
    // Nothing when pocketsphinx cannot load the files.
    static std::unique_ptr<SpeechRecogniserDecoder> load(const SpeechModelFiles& files);
    ~SpeechRecogniserDecoder();
    SpeechRecogniserDecoder(const SpeechRecogniserDecoder&) = delete;
    SpeechRecogniserDecoder& operator=(const SpeechRecogniserDecoder&) = delete;

    std::mutex& mutex() { return m_mutex; }

    bool startUtterance();
    // 16 kHz mono signed 16-bit samples.
    bool process(const qint16* samples, size_t count);
    void endUtterance();
    bool isInSpeech() const;
    QString hypothesis() const;

private:
    explicit SpeechRecogniserDecoder(ps_decoder_s* decoder);

    ps_decoder_s* m_decoder;
    std::mutex m_mutex;
};
