/*
 * Checks the states and the text of a dictation without sound or waiting: a scripted recogniser
 * stands behind it, its signals are emitted by hand, and the clock is a plain number. Each start
 * hands the recogniser an attempt number, and the signals must carry that number back. The text
 * shown is what stood there before listening, followed by the final results and the latest partial
 * one. Several cases send signals after a stop or a cancel, to fix which late ones still count.
 */
#include "services/SpeechDictation.h"

#include "services/SpeechRecogniser.h"

#include <gtest/gtest.h>

namespace
{
// Closes the messages of attempts that fail after listening began. Failures to start do not carry
// it.
const QString ending =
    QStringLiteral(". Vérifiez le micro et le modèle de voix français dans les réglages, puis réessayez.");

// A recogniser that the test drives: it notes what the dictation asked and says what the test tells it.
class ScriptedRecogniser final : public SpeechRecogniser
{
public:
    bool isSpeechAuthorized() const override { return speechAllowed; }
    bool isMicrophoneAuthorized() const override { return microphoneAllowed; }
    void warmUp() override { ++warmUps; }
    // Only records the call. Nothing is emitted in reply, so the dictation stays in its starting
    // state until the test emits started() or startFailed().
    void start(quint64 attempt, const QStringList& words) override
    {
        attempts.append(attempt);
        vocabulary = words;
    }
    void stop() override { ++stops; }
    void cancel() override { ++cancels; }

    bool speechAllowed = true;
    bool microphoneAllowed = true;
    int warmUps = 0;
    int stops = 0;
    int cancels = 0;
    QList<quint64> attempts;
    QStringList vocabulary;
};

class SpeechDictationTest : public ::testing::Test
{
protected:
    // The raw pointer is taken before the recogniser is moved into the dictation, which owns it
    // from then on. The pointer stays valid as long as the dictation lives, since moving a
    // unique_ptr does not move the object.
    SpeechDictationTest()
    {
        auto scripted = std::make_unique<ScriptedRecogniser>();
        recogniser = scripted.get();
        dictation = std::make_unique<SpeechDictation>(std::move(scripted), [this] { return nowMs; });
    }

    // Starts and lets the recogniser answer that it listens, at the current time.
    quint64 listen()
    {
        dictation->start();
        // Relies on start() having reached the recogniser: with a permission refused the list may
        // be empty and last() has nothing to return.
        const quint64 attempt = recogniser->attempts.last();
        emit recogniser->started(attempt);
        return attempt;
    }

    SpeechDictation::State::Case stateCase() const { return dictation->state().stateCase(); }

    qint64 nowMs = 10'000;
    ScriptedRecogniser* recogniser = nullptr;
    std::unique_ptr<SpeechDictation> dictation;
};
} // namespace

TEST_F(SpeechDictationTest, PartialResultsFollowTheFinalOnes)
{
    // This layout keeps the words as spoken on one line. The cases that leave the default layout
    // expect one item per line, with digits for numbers.
    dictation->setLayout(SpeechDictation::Layout::sentences);
    dictation->start();
    EXPECT_EQ(stateCase(), SpeechDictation::State::Case::starting);
    const quint64 attempt = recogniser->attempts.last();
    emit recogniser->started(attempt);
    EXPECT_EQ(stateCase(), SpeechDictation::State::Case::listening);

    // "Merci" is final and stays. The partials "à" and "à tous" replace each other behind it, and
    // the next final result replaces the last partial instead of adding to it.
    emit recogniser->resultReceived(attempt, QStringLiteral("Merci"), true);
    emit recogniser->resultReceived(attempt, QStringLiteral("à"), false);
    emit recogniser->resultReceived(attempt, QStringLiteral("à tous"), false);
    EXPECT_EQ(dictation->text(), QStringLiteral("Merci à tous"));
    emit recogniser->resultReceived(attempt, QStringLiteral("à tous les bénévoles"), true);
    EXPECT_EQ(dictation->text(), QStringLiteral("Merci à tous les bénévoles"));
    EXPECT_EQ(stateCase(), SpeechDictation::State::Case::listening);

    // The recogniser ends without an error shortly after it began, which is a normal end here
    // because words were heard.
    nowMs += 500;
    emit recogniser->ended(attempt, QString());
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
}

TEST_F(SpeechDictationTest, TheStopWordEndsTheDictation)
{
    const quint64 attempt = listen();
    // "deux" and "trois" become digits, and the "et" between the two items becomes a line break.
    emit recogniser->resultReceived(attempt, QStringLiteral("deux bouteilles de vin et trois"), false);
    EXPECT_EQ(dictation->text(), QStringLiteral("2 bouteilles de vin\n3"));
    // The stop word acts even in a partial result: it and what follows are cut from the text, the
    // recogniser is told to stop once, and the state becomes idle at once.
    emit recogniser->resultReceived(attempt, QStringLiteral("deux bouteilles de vin stop merci"), false);
    EXPECT_EQ(dictation->text(), QStringLiteral("2 bouteilles de vin"));
    EXPECT_EQ(stateCase(), SpeechDictation::State::Case::idle);
    EXPECT_EQ(recogniser->stops, 1);

    // The final result arrives after the stop and contains the stop word again, so it must be cut
    // at the same place.
    emit recogniser->resultReceived(attempt, QStringLiteral("deux bouteilles de vin stop merci beaucoup"), true);
    EXPECT_EQ(dictation->text(), QStringLiteral("2 bouteilles de vin"));
}

TEST_F(SpeechDictationTest, TheTextBeforeListeningStaysInFrontAndTypedTextIsReplaced)
{
    // The earlier text is trimmed and kept as a prefix, with the dictated items starting on a new
    // line.
    dictation->setText(QStringLiteral("  Garder ceci  "));
    const quint64 attempt = listen();
    emit recogniser->resultReceived(attempt, QStringLiteral("trois tartes"), false);
    EXPECT_EQ(dictation->text(), QStringLiteral("Garder ceci\n3 tartes"));

    // The next result rebuilds the text from the prefix and the recognised words, so what was
    // typed while listening is lost.
    dictation->setText(QStringLiteral("Garder ceci\n3 tartes et du texte tapé"));
    emit recogniser->resultReceived(attempt, QStringLiteral("trois tartes deux cafés"), false);
    EXPECT_EQ(dictation->text(), QStringLiteral("Garder ceci\n3 tartes\n2 cafés"));

    // A text made only of blanks gives no prefix, so the item must not start with an empty line.
    dictation->stop();
    dictation->setText(QStringLiteral("   "));
    const quint64 next = listen();
    emit recogniser->resultReceived(next, QStringLiteral("un café"), true);
    EXPECT_EQ(dictation->text(), QStringLiteral("1 café"));
}

TEST_F(SpeechDictationTest, AttemptsEndedBySilenceOrErrorsAreJudgedByTheirTime)
{
    // Each row gives the time since listening began, the error reported and the expected message,
    // null meaning a quiet end. Silence counts as a failure at 1500 ms but not at 2500 ms. An
    // error reads as a failure to start at 3000 ms and as an interruption at 6000 ms.
    const struct
    {
        qint64 afterMs;
        const char* error;
        const char* message;
    } cases[] = {
        {1500, "", "La reconnaissance vocale n’a pas pu démarrer : aucun son reçu du micro"},
        {2500, "", nullptr},
        {3000,
         "le micro a cessé d’envoyer du son",
         "La reconnaissance vocale n’a pas pu démarrer : le micro a cessé d’envoyer du son"},
        {6000,
         "le décodeur n’a pas pu lire le son",
         "La reconnaissance vocale s’est arrêtée : le décodeur n’a pas pu lire le son"},
    };
    // The rows share one dictation, so they also check that listening can begin again after a
    // failure.
    for (const auto& c : cases) {
        const quint64 attempt = listen();
        nowMs += c.afterMs;
        emit recogniser->ended(attempt, QString::fromUtf8(c.error));
        const SpeechDictation::State expected =
            c.message ? SpeechDictation::State::failed(QString::fromUtf8(c.message) + ending)
                      : SpeechDictation::State::idle();
        // The messages are compared on their own first, as std::string, so that a mismatch prints
        // readable text.
        EXPECT_EQ(dictation->state().message().toStdString(), expected.message().toStdString()) << c.afterMs;
        EXPECT_EQ(dictation->state(), expected) << c.afterMs;
    }
}

TEST_F(SpeechDictationTest, AnAttemptThatHeardWordsEndsQuietlyAtOnce)
{
    const quint64 attempt = listen();
    // 800 ms is shorter than the silent attempt that fails above at 1500 ms. The recognised word
    // is what makes this a quiet end.
    emit recogniser->resultReceived(attempt, QStringLiteral("pain"), true);
    nowMs += 800;
    emit recogniser->ended(attempt, QString());
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
    EXPECT_EQ(dictation->text(), QStringLiteral("pain"));
}

TEST_F(SpeechDictationTest, ALateFinalCountsAfterStopButNotAfterCancel)
{
    quint64 attempt = listen();
    emit recogniser->resultReceived(attempt, QStringLiteral("deux"), false);
    dictation->stop();
    EXPECT_EQ(recogniser->stops, 1);
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
    // After stop() the attempt's results are still accepted: the final one turns the partial "2"
    // into "2 pommes".
    emit recogniser->resultReceived(attempt, QStringLiteral("deux pommes"), true);
    EXPECT_EQ(dictation->text(), QStringLiteral("2 pommes"));
    // An error arriving after the stop must not turn the idle state into a failure.
    emit recogniser->ended(attempt, QStringLiteral("le micro a cessé d’envoyer du son"));
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());

    attempt = listen();
    emit recogniser->resultReceived(attempt, QStringLiteral("trois poires"), false);
    // Cancelling keeps the partial text already shown but closes the attempt to later results, so
    // the melon must not appear.
    dictation->cancel();
    EXPECT_EQ(recogniser->cancels, 1);
    emit recogniser->resultReceived(attempt, QStringLiteral("trois poires et un melon"), true);
    emit recogniser->ended(attempt, QStringLiteral("le micro a cessé d’envoyer du son"));
    EXPECT_EQ(dictation->text(), QStringLiteral("2 pommes\n3 poires"));
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
}

TEST_F(SpeechDictationTest, CancelWhileStartingDropsTheAttempt)
{
    dictation->start();
    const quint64 attempt = recogniser->attempts.last();
    // A second start while the first is pending is ignored, so the recogniser still has a single
    // attempt.
    dictation->start();
    EXPECT_EQ(recogniser->attempts.size(), 1);
    dictation->cancel();
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());

    // These signals carry the number of the cancelled attempt. Neither the start, the words nor
    // the failure may change the state or the text.
    emit recogniser->started(attempt);
    emit recogniser->resultReceived(attempt, QStringLiteral("bonjour"), false);
    emit recogniser->startFailed(attempt, RecogniserStartFailure::modelUnavailable, QString());
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
    EXPECT_TRUE(dictation->text().isEmpty());
}

TEST_F(SpeechDictationTest, AStopWhileStartingEndsTheAudioOnceListening)
{
    dictation->start();
    const quint64 attempt = recogniser->attempts.last();
    dictation->stop();
    emit recogniser->started(attempt);
    // The recogniser is told to stop twice: once by stop() and again when started() arrives, as
    // the audio may only be running from then on. The state stays idle instead of becoming
    // listening.
    EXPECT_EQ(recogniser->stops, 2);
    EXPECT_EQ(dictation->state(), SpeechDictation::State::idle());
}

TEST_F(SpeechDictationTest, StartFailuresShowTheirMessageAndTypedTextStillWorks)
{
    dictation->start();
    emit recogniser->startFailed(recogniser->attempts.last(), RecogniserStartFailure::modelUnavailable, QString());
    EXPECT_EQ(dictation->state(),
              SpeechDictation::State::failed(QStringLiteral(
                  "La reconnaissance vocale en français n’est pas disponible sur cet appareil pour le moment.")));
    dictation->setText(QStringLiteral("Tapé à la main"));
    EXPECT_EQ(dictation->text(), QStringLiteral("Tapé à la main"));
    // With no attempt under way, cancel() leaves the failure and its message in place.
    dictation->cancel();
    EXPECT_EQ(stateCase(), SpeechDictation::State::Case::failed);

    // A failed dictation can be started again, which opens a second attempt. For an audio failure
    // the detail is appended to the message after the colon.
    dictation->start();
    EXPECT_EQ(recogniser->attempts.size(), 2);
    emit recogniser->startFailed(
        recogniser->attempts.last(), RecogniserStartFailure::audio, QStringLiteral("aucun micro n’est branché"));
    EXPECT_EQ(dictation->state().message(), QStringLiteral("Le micro n’a pas pu démarrer : aucun micro n’est branché"));
}

TEST_F(SpeechDictationTest, RefusedPermissionsFailBeforeAnyAttempt)
{
    recogniser->speechAllowed = false;
    dictation->start();
    EXPECT_EQ(
        dictation->state().message(),
        QStringLiteral("La reconnaissance vocale n’est pas autorisée. Autorisez-la pour «\u00A0Ludora\u00A0» dans les "
                       "Réglages, rubrique Confidentialité et sécurité."));
    recogniser->speechAllowed = true;
    recogniser->microphoneAllowed = false;
    dictation->start();
    EXPECT_EQ(dictation->state().message(),
              QStringLiteral(
                  "Le micro n’est pas autorisé. Autorisez-le pour «\u00A0Ludora\u00A0» dans les Réglages, rubrique "
                  "Confidentialité et sécurité › Micro."));
    // Both refusals are decided before the recogniser is asked to start.
    EXPECT_TRUE(recogniser->attempts.isEmpty());
}

TEST_F(SpeechDictationTest, TheFirstHundredWordsOfTheVocabularyReachTheRecogniser)
{
    // Of 150 words, mot0 to mot99 must be passed on in their order. The list is set before
    // start(), which is the call that hands it over.
    QStringList words;
    for (int i = 0; i < 150; ++i) {
        words.append(QStringLiteral("mot%1").arg(i));
    }
    dictation->setVocabulary(words);
    dictation->warmUp();
    dictation->start();
    EXPECT_EQ(recogniser->warmUps, 1);
    EXPECT_EQ(recogniser->vocabulary, words.mid(0, 100));
}
