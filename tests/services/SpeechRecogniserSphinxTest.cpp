/*
 * Runs dictations over the real pocketsphinx recogniser with an English model and a recording of
 * known words, coming either from a replayed buffer or from the microphone through a PulseAudio
 * pipe. The fixture notes text changes and final results, and the cases wait on those lists or on
 * the state while the event loop delivers the recogniser's signals. The model folder has to be in
 * the settings before the dictation is first used. The choice of model files is checked apart, on
 * small folders made for the purpose.
 */
#include "services/SpeechRecogniserSphinx.h"

#include "model/UserDefaults.h"
#include "services/SpeechDictation.h"
#include "services/SpeechRecogniserMicrophone.h"
#include "support/TestEnvironment.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "RecordedAudioSource.h"

namespace
{
const QString englishModel = QStringLiteral(LUDORA_ENGLISH_MODEL_DIR);
const QString goForward = QStringLiteral(LUDORA_GOFORWARD_RAW);
const QString heardWords = QStringLiteral("go forward ten meters");
const QString notAvailable =
    QStringLiteral("La reconnaissance vocale en français n’est pas disponible sur cet appareil pour le moment.");
// pocketsphinx under the sanitizers decodes a few times slower than real time.
constexpr int decodingTimeoutMs = 120'000;

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QAudioFormat formatOf(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(sampleFormat);
    return format;
}

// The test recording as a sound card would give it: 44.1 kHz stereo float.
QByteArray goForwardAsCardSound(const TempFolder& folder)
{
    const QString converted = folder.filePath(QStringLiteral("goforward-44k-stereo-float.raw"));
    // Raw sound has no header, so rate, encoding, width and channels are spelled out for both
    // input and output. A frame grows from 2 bytes (one 16-bit sample) to 8 (two 32-bit floats).
    // execute() blocks until sox ends.
    const int status = QProcess::execute(QStringLiteral("sox"),
                                         {QStringLiteral("-t"),
                                          QStringLiteral("raw"),
                                          QStringLiteral("-r"),
                                          QStringLiteral("16000"),
                                          QStringLiteral("-e"),
                                          QStringLiteral("signed-integer"),
                                          QStringLiteral("-b"),
                                          QStringLiteral("16"),
                                          QStringLiteral("-c"),
                                          QStringLiteral("1"),
                                          goForward,
                                          QStringLiteral("-t"),
                                          QStringLiteral("raw"),
                                          QStringLiteral("-r"),
                                          QStringLiteral("44100"),
                                          QStringLiteral("-e"),
                                          QStringLiteral("floating-point"),
                                          QStringLiteral("-b"),
                                          QStringLiteral("32"),
                                          QStringLiteral("-c"),
                                          QStringLiteral("2"),
                                          converted});
    // A sox that is missing or crashes gives a negative status, so that also ends in an empty
    // array, which the caller asserts against.
    return status == 0 ? readAll(converted) : QByteArray();
}

bool isActive(const SpeechDictation& dictation)
{
    return dictation.state().isActive();
}

// A dictation over the real recogniser, with its settings pointing at a model folder.
class SphinxFixture : public ::testing::Test
{
protected:
    std::unique_ptr<SpeechDictation> makeDictation(std::unique_ptr<SpeechRecogniserAudio> audio)
    {
        auto recogniser = std::make_unique<SpeechRecogniserSphinx>(models, defaults, std::move(audio));
        // The connection is made while the recogniser is still in hand, before it is moved into
        // the dictation. The recogniser is its own context object, so the connection ends with it.
        QObject::connect(recogniser.get(),
                         &SpeechRecogniser::resultReceived,
                         recogniser.get(),
                         [this](quint64, const QString& text, bool isFinal) {
                             if (isFinal) {
                                 finals.append(text);
                             }
                         });
        auto dictation = std::make_unique<SpeechDictation>(std::move(recogniser));
        // Keeps the words on one line as spoken, so that the text can be compared directly with
        // the expected sentence.
        dictation->setLayout(SpeechDictation::Layout::sentences);
        // The raw pointer in the lambda cannot outlive its object, because the dictation is also
        // the context of the connection.
        QObject::connect(dictation.get(), &SpeechDictation::textChanged, dictation.get(), [this, d = dictation.get()] {
            texts.append(d->text());
        });
        return dictation;
    }

    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    SpeechRecogniserModels models;
    // texts receives the whole text after each change, partial guesses included. finals receives
    // only the final results, in order of arrival.
    QStringList texts;
    QStringList finals;
};

// Creates an empty file, which is enough because the lookup is tested on names. The fatal
// assertion requires a void function and returns from here only, not from the calling test.
void makeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
} // namespace

TEST(SpeechModelFolder, NamesTheFilesOfTheModel)
{
    const SpeechModelLookup english = findSpeechModel(englishModel);
    ASSERT_TRUE(english.files.has_value()) << english.problem.toStdString();
    EXPECT_EQ(english.files->acousticFolder, englishModel + QStringLiteral("/en-us"));
    // Named like the acoustic folder, rather than en-us-phone.lm.bin beside it.
    EXPECT_EQ(english.files->languageModel, englishModel + QStringLiteral("/en-us.lm.bin"));
    EXPECT_EQ(english.files->dictionary, englishModel + QStringLiteral("/cmudict-en-us.dict"));

    TempFolder folder;
    const QDir root(folder.path());
    // An empty path and a folder that does not exist both give no files.
    EXPECT_FALSE(findSpeechModel(QString()).files.has_value());
    EXPECT_FALSE(findSpeechModel(root.filePath(QStringLiteral("absent"))).files.has_value());
    // The subfolder exists but holds no mdef file yet, so it does not count as an acoustic folder,
    // even with a dictionary and a language model beside it.
    root.mkpath(QStringLiteral("fr/acoustique"));
    makeFile(root.filePath(QStringLiteral("fr/fr.dict")));
    makeFile(root.filePath(QStringLiteral("fr/fr-small.lm.bin")));
    EXPECT_EQ(findSpeechModel(root.filePath(QStringLiteral("fr"))).problem,
              QStringLiteral("no acoustic folder with an mdef file"));
    makeFile(root.filePath(QStringLiteral("fr/acoustique/mdef")));
    // The only language model is accepted although its name, fr-small, does not match the acoustic
    // folder.
    const SpeechModelLookup french = findSpeechModel(root.filePath(QStringLiteral("fr")));
    ASSERT_TRUE(french.files.has_value());
    EXPECT_EQ(french.files->languageModel, root.filePath(QStringLiteral("fr/fr-small.lm.bin")));
    // With two language models and neither named after the acoustic folder, there is no way to
    // choose and the lookup fails.
    makeFile(root.filePath(QStringLiteral("fr/fr-large.lm.bin")));
    EXPECT_FALSE(findSpeechModel(root.filePath(QStringLiteral("fr"))).files.has_value());
    // acoustique.lm.bin matches the acoustic folder and settles the choice among three language
    // models. What remains in the way is the second dictionary, for which two candidates are an
    // error.
    makeFile(root.filePath(QStringLiteral("fr/acoustique.lm.bin")));
    makeFile(root.filePath(QStringLiteral("fr/autre.dict")));
    EXPECT_EQ(findSpeechModel(root.filePath(QStringLiteral("fr"))).problem, QStringLiteral("several *.dict files"));
}

TEST_F(SphinxFixture, ARecordingThroughTheResamplerIsRecognised)
{
    TempFolder folder;
    const QByteArray sound = goForwardAsCardSound(folder);
    ASSERT_FALSE(sound.isEmpty());
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, englishModel);
    auto dictation =
        makeDictation(std::make_unique<RecordedAudioSource>(sound, formatOf(44100, 2, QAudioFormat::Float)));
    dictation->warmUp();
    dictation->start();
    // No event has been processed since start(), so neither a started signal nor a buffer can have
    // been handled yet.
    EXPECT_EQ(dictation->state().stateCase(), SpeechDictation::State::Case::starting);

    // Nobody calls stop() here: the source signals the end of its sound, and the dictation becomes
    // inactive once that has been worked through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isActive(*dictation); }, decodingTimeoutMs));
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle()) << dictation->state().message().toStdString();
    EXPECT_EQ(dictation->text(), heardWords);
    // Partial guesses came first, each replacing the previous one.
    ASSERT_GE(texts.size(), 2);
    EXPECT_NE(texts.first(), heardWords);
}

TEST_F(SphinxFixture, WithoutAModelTheDictationIsUnavailableAndDoesNotRetry)
{
    auto audio = std::make_unique<RecordedAudioSource>(readAll(goForward), formatOf(16000, 1, QAudioFormat::Int16));
    // Kept before the source is moved away, so that its count of starts can be read at the end.
    RecordedAudioSource* source = audio.get();
    auto dictation = makeDictation(std::move(audio));
    dictation->warmUp();
    dictation->start();
    // The failure is there as soon as start() returns, without running the event loop.
    EXPECT_EQ(dictation->state(), SpeechDictation::State::failed(notAvailable));

    // Mending the setting helps the next sheet, not this dictation.
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, englishModel);
    // The setting is now right, but this recogniser keeps its first verdict. The audio must not
    // have been started by either attempt.
    dictation->start();
    EXPECT_EQ(dictation->state(), SpeechDictation::State::failed(notAvailable));
    EXPECT_EQ(source->starts(), 0);
    dictation->setText(QStringLiteral("Tapé à la main"));
    EXPECT_EQ(dictation->text(), QStringLiteral("Tapé à la main"));
}

TEST_F(SphinxFixture, AfterStopTheLastFinalStillReachesTheText)
{
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, englishModel);
    auto dictation = makeDictation(
        std::make_unique<RecordedAudioSource>(readAll(goForward), formatOf(16000, 1, QAudioFormat::Int16)));
    dictation->start();
    // The first text change is a partial guess. The check that no final result exists yet proves
    // that the stop below falls in the middle of the utterance; otherwise the case would not test
    // a late result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, decodingTimeoutMs));
    ASSERT_TRUE(finals.isEmpty());
    dictation->stop();
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !finals.isEmpty(); }, decodingTimeoutMs));
    // Leaves time for signals still on their way, so that the text and the state are read once
    // things have settled.
    QTest::qWait(100);
    EXPECT_FALSE(dictation->text().isEmpty());
    // The text must consist of the final results alone, joined by spaces, with no partial guess
    // left behind.
    EXPECT_EQ(dictation->text(), finals.join(u' '));
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
}

TEST_F(SphinxFixture, ADictationDestroyedMidUtteranceStopsItsWorker)
{
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, englishModel);
    auto dictation = makeDictation(
        std::make_unique<RecordedAudioSource>(readAll(goForward), formatOf(16000, 1, QAudioFormat::Int16)));
    dictation->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, decodingTimeoutMs));
    // The dictation has to be at work when it is destroyed, or the case would only cover an idle
    // one.
    ASSERT_TRUE(isActive(*dictation));
    const qsizetype seen = texts.size();
    dictation.reset();
    // Running the event loop delivers whatever is still queued. The count must not move, as no
    // text may be reported after destruction.
    QTest::qWait(300);
    EXPECT_EQ(texts.size(), seen);
}

namespace
{
// The output of a pactl command, or nothing when it failed.
std::optional<QString> pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    // waitForFinished() is also false when the program could not be started, so a missing pactl
    // counts as a failure like a non-zero exit code.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    // Trimming removes the line end, which matters for load-module: its output is the module
    // number later passed to unload-module.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
} // namespace

// Both cases in one test: they change the sound server that the whole run shares.
TEST_F(SphinxFixture, TheMicrophoneBringsTheSameWords)
{
    if (!pactl({QStringLiteral("info")})) {
        GTEST_SKIP() << "no PulseAudio server (run under scripts/headless.sh)";
    }
    defaults.setValue(SpeechRecogniserSphinx::modelFolderKey, englishModel);
    // Qt lists no monitor of the null sink as an input: without a source there is no microphone.
    ASSERT_TRUE(QMediaDevices::defaultAudioInput().isNull());
    {
        // The inner block destroys this dictation and its microphone before a sound source is
        // created.
        auto dictation = makeDictation(std::make_unique<SpeechRecogniserMicrophone>());
        dictation->start();
        EXPECT_EQ(dictation->state().message(),
                  QStringLiteral("Le micro n’a pas pu démarrer : aucun micro n’est branché"));
    }

    TempFolder folder;
    const QString pipe = folder.filePath(QStringLiteral("micro.fifo"));
    // The module makes the pipe itself.
    const std::optional<QString> module = pactl({QStringLiteral("load-module"),
                                                 QStringLiteral("module-pipe-source"),
                                                 QStringLiteral("source_name=ludora_test_micro"),
                                                 QStringLiteral("file=") + pipe,
                                                 QStringLiteral("format=s16le"),
                                                 QStringLiteral("rate=16000"),
                                                 QStringLiteral("channels=1")});
    ASSERT_TRUE(module.has_value());
    // The microphone is looked up through the default input, so the new source has to become the
    // default one.
    pactl({QStringLiteral("set-default-source"), QStringLiteral("ludora_test_micro")});
    // Unloads the module even when an assertion returns early. Being declared after the folder and
    // before the dictation, it runs once the dictation is gone and while the folder holding the
    // pipe still exists.
    const auto unload = qScopeGuard([&] { pactl({QStringLiteral("unload-module"), *module}); });
    // Qt learns of the new source through the event loop, so a microphone opened right away could
    // still find no input.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QMediaDevices::defaultAudioInput().isNull(); }, 10'000));

    auto dictation = makeDictation(std::make_unique<SpeechRecogniserMicrophone>());
    dictation->start();
    // Waits for either outcome, listening or failed, so that a failure shows its message at once
    // instead of using up the time-out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dictation->state().stateCase() != SpeechDictation::State::Case::starting; }, decodingTimeoutMs));
    ASSERT_EQ(dictation->state(), SpeechDictation::State::listening()) << dictation->state().message().toStdString();

    // The words, then a pause long enough to close them, written as a microphone would at 16 kHz.
    QByteArray speech = readAll(goForward);
    // 16000 samples a second, 2 bytes each, for 2 seconds: 64000 zero bytes of silence.
    speech.append(QByteArray(16000 * 2 * 2, '\0'));
    // Opening a pipe for writing blocks until it has a reader, and writing blocks while it is
    // full. A thread of its own leaves the event loop free to deliver the recogniser's signals.
    std::thread speaker([pipe, speech] {
        QFile fifo(pipe);
        if (fifo.open(QIODevice::WriteOnly)) {
            fifo.write(speech);
        }
    });
    // The outcome is stored and checked after join(). A fatal assertion here would leave the test
    // with the thread still joinable, and its destructor would then terminate the program.
    const bool heard = QTest::qWaitFor([&] { return dictation->text() == heardWords; }, decodingTimeoutMs);
    dictation->stop();
    speaker.join();
    EXPECT_TRUE(heard) << dictation->text().toStdString();
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
}
