/*
 * Drives one dictation at a time: start() opens the sound, creates an Attempt and launches a
 * worker that runs decode(). Buffers are pushed into the Attempt on one side and pulled by next()
 * on the other, with its lock guarding the queue and the end mark, until stop() or a failing
 * source ends it or cancel() discards it. The worker reports through queued calls, so its signals
 * leave on this object's own thread. m_attempt is kept after an attempt finishes, and the next
 * start() joins the old worker before launching another.
 */
#include "services/SpeechRecogniserSphinx.h"

#include "model/UserDefaults.h"
#include "services/DictationLog.h"
#include "services/SpeechRecogniserAudio.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

// The sound of one attempt, handed from the main thread to its worker.
class SpeechRecogniserSphinx::Attempt
{
public:
    explicit Attempt(quint64 number)
        : m_number(number)
    {}

    quint64 number() const { return m_number; }
    bool isCancelled() const { return m_cancelled; }

    void push(QByteArray samples)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_ended) {
            m_buffers.push_back(std::move(samples));
            m_wake.notify_one();
        }
    }

    // Only the first end counts: a failing source after a stop changes nothing.
    void end(const QString& audioError)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_ended) {
            m_ended = true;
            m_audioError = audioError;
            m_wake.notify_one();
        }
    }

    void cancel()
    {
        // The flag is raised before end() wakes the worker, so next() sees it and leaves the
        // queued sound. If the sound had already ended, no wake-up is needed, as m_ended already
        // satisfies the wait.
        m_cancelled = true;
        end({});
    }

    // Waits for the next samples; nothing once the sound has ended and every buffer was taken, or at once
    // after a cancel.
    std::optional<QByteArray> next()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_cancelled || m_ended || !m_buffers.empty(); });
        // An end alone lets the queue drain: with three buffers left, three more calls return
        // samples and the fourth returns nothing.
        if (m_cancelled || m_buffers.empty()) {
            return std::nullopt;
        }
        QByteArray samples = std::move(m_buffers.front());
        m_buffers.pop_front();
        return samples;
    }

    QString audioError() const
    {
        const std::lock_guard lock(m_mutex);
        return m_audioError;
    }

private:
    const quint64 m_number;
    // Read by the worker and by posted calls without taking m_mutex, hence atomic.
    std::atomic<bool> m_cancelled = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_buffers;
    bool m_ended = false;
    QString m_audioError;
};

const QString SpeechRecogniserSphinx::modelFolderKey = QStringLiteral("frenchSpeechModelFolder");

SpeechRecogniserSphinx::SpeechRecogniserSphinx(SpeechRecogniserModels& models,
                                               const UserDefaults& defaults,
                                               std::unique_ptr<SpeechRecogniserAudio> audio,
                                               QObject* parent)
    : SpeechRecogniser(parent)
    , m_models(models)
    , m_defaults(defaults)
    , m_audio(std::move(audio))
{
    connect(m_audio.get(), &SpeechRecogniserAudio::captured, this, [this](const QByteArray& buffer) {
        // m_attempt is null until the first start(). Later it may be one that has ended, whose
        // push() drops the sound.
        if (m_attempt) {
            m_attempt->push(m_resampler.convert(buffer, m_audio->format()));
        }
    });
    connect(m_audio.get(), &SpeechRecogniserAudio::ended, this, [this](const QString& reason) {
        if (m_attempt) {
            m_attempt->end(reason);
        }
    });
}

SpeechRecogniserSphinx::~SpeechRecogniserSphinx()
{
    // Cancelling first makes next() return nothing, so the join does not wait for queued sound; it
    // still waits for a model load in progress.
    cancel();
    joinWorker();
}

void SpeechRecogniserSphinx::warmUp()
{
    if (const std::optional<SpeechModelFiles> files = modelFiles()) {
        m_model = m_models.load(*files);
    }
}

void SpeechRecogniserSphinx::start(quint64 attempt, const QStringList& vocabulary)
{
    // pocketsphinx's n-gram model takes no list of expected words.
    Q_UNUSED(vocabulary)
    stop();
    // Assigning to a joinable std::thread would terminate the program, so the old worker must be
    // finished here. After a plain stop() this waits until it has decoded the rest of its queue.
    joinWorker();
    // A warm-up whose load failed counts as a failure of this dictation's model.
    m_modelFailed = m_modelFailed || SpeechRecogniserModels::hasFailed(m_model);
    const std::optional<SpeechModelFiles> files = modelFiles();
    if (!files) {
        emit startFailed(attempt, RecogniserStartFailure::modelUnavailable, {});
        return;
    }
    m_model = m_models.load(*files);
    const QString audioProblem = m_audio->start();
    if (!audioProblem.isEmpty()) {
        emit startFailed(attempt, RecogniserStartFailure::audio, audioProblem);
        return;
    }
    m_resampler.reset();
    m_attempt = std::make_shared<Attempt>(attempt);
    // The attempt and the future are copied into the thread, so the worker does not read m_attempt
    // or m_model itself; warmUp() may replace m_model while it runs.
    m_worker = std::thread([this, current = m_attempt, model = m_model] { decode(current, model); });
}

void SpeechRecogniserSphinx::stop()
{
    if (m_attempt) {
        m_audio->stop();
        m_attempt->end({});
    }
}

void SpeechRecogniserSphinx::cancel()
{
    if (m_attempt) {
        m_audio->stop();
        m_attempt->cancel();
    }
}

std::optional<SpeechModelFiles> SpeechRecogniserSphinx::modelFiles()
{
    if (m_modelFailed) {
        return std::nullopt;
    }
    const SpeechModelLookup lookup = findSpeechModel(m_defaults.textValue(modelFolderKey));
    if (!lookup.files) {
        m_modelFailed = true;
        qCWarning(lcDictation, "French speech model unavailable: %s", qUtf8Printable(lookup.problem));
    }
    return lookup.files;
}

void SpeechRecogniserSphinx::onModelFailed(const std::shared_ptr<Attempt>& attempt)
{
    m_modelFailed = true;
    m_audio->stop();
    if (!attempt->isCancelled()) {
        emit startFailed(attempt->number(), RecogniserStartFailure::modelUnavailable, {});
    }
}

void SpeechRecogniserSphinx::onDecodingEnded(const std::shared_ptr<Attempt>& attempt, const QString& error)
{
    // A decoder that failed leaves the sound running.
    if (attempt == m_attempt) {
        m_audio->stop();
    }
    emit ended(attempt->number(), error);
}

// Runs on the worker thread: touches no member but the posted calls back to the main thread, which Qt
// drops once this object is gone (and the destructor waits for this function to return first).
void SpeechRecogniserSphinx::decode(const std::shared_ptr<Attempt>& attempt,
                                    const std::shared_future<SpeechRecogniserModels::Decoder>& model)
{
    // The cancel check happens when the call is delivered, not when it is posted, so a result
    // already waiting in the event queue is dropped too.
    const auto post = [this, attempt](auto call) {
        QMetaObject::invokeMethod(
            this,
            [attempt, call] {
                if (!attempt->isCancelled()) {
                    call();
                }
            },
            Qt::QueuedConnection);
    };
    const quint64 number = attempt->number();
    // Blocks until the load has ended. Sound captured meanwhile gathers in the attempt's queue, so
    // the first words are not lost.
    const SpeechRecogniserModels::Decoder decoder = model.get();
    if (!decoder) {
        // Posted without the cancel check of post(): a cancelled attempt must still record
        // m_modelFailed, and onModelFailed itself withholds the signal.
        QMetaObject::invokeMethod(
            this, [this, attempt] { onModelFailed(attempt); }, Qt::QueuedConnection);
        return;
    }
    // The decoder is shared by whoever asked for the same files. Holding the lock until return
    // keeps two utterances from mixing; a second attempt waits here.
    const std::lock_guard lock(decoder->mutex());
    if (!decoder->startUtterance()) {
        post([this, attempt] { onDecodingEnded(attempt, QStringLiteral("le décodeur n’a pas pu démarrer")); });
        return;
    }
    post([this, number] { emit started(number); });
    QString partial;
    QString decoderError;
    bool wasInSpeech = false;
    while (const std::optional<QByteArray> samples = attempt->next()) {
        // process() counts samples, not bytes: a buffer of 3200 bytes gives 1600.
        if (!decoder->process(reinterpret_cast<const qint16*>(samples->constData()),
                              static_cast<size_t>(samples->size()) / sizeof(qint16))) {
            decoderError = QStringLiteral("le décodeur n’a pas pu lire le son");
            break;
        }
        const bool inSpeech = decoder->isInSpeech();
        if (wasInSpeech && !inSpeech) {
            // A pause closes the stretch of speech heard so far.
            decoder->endUtterance();
            const QString finalText = decoder->hypothesis();
            post([this, number, finalText] { emit resultReceived(number, finalText, true); });
            decoder->startUtterance();
            partial.clear();
        } else if (const QString hypothesis = decoder->hypothesis(); !hypothesis.isEmpty() && hypothesis != partial) {
            // Remembered so that an unchanged guess is not sent again after the next buffer.
            partial = hypothesis;
            post([this, number, hypothesis] { emit resultReceived(number, hypothesis, false); });
        }
        wasInSpeech = inSpeech;
    }
    decoder->endUtterance();
    if (const QString finalText = decoder->hypothesis(); !finalText.isEmpty()) {
        post([this, number, finalText] { emit resultReceived(number, finalText, true); });
    }
    const QString error = decoderError.isEmpty() ? attempt->audioError() : decoderError;
    // Queued calls to one object keep their order, so ended follows the last result.
    post([this, attempt, error] { onDecodingEnded(attempt, error); });
}

void SpeechRecogniserSphinx::joinWorker()
{
    if (m_worker.joinable()) {
        m_worker.join();
    }
}
