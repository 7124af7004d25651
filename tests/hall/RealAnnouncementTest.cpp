#include "engine/Scheduler.h"
#include "hall/AudioSinkChime.h"
#include "hall/HallAnnouncer.h"
#include "hall/TextToSpeechOutput.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTextToSpeech>

#include <gtest/gtest.h>

namespace
{
// The test main moved XDG_CONFIG_HOME into a private folder: speech-dispatcher, started on first use, reads
// its set-up there, so it must find the silent French set-up of the headless runs before the engine starts.
void writeSpeechDispatcherSetUp()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/speech-dispatcher");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/speechd.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LogLevel 1\n"
               "AudioOutputMethod \"alsa\"\n"
               "AudioALSADevice \"null\"\n"
               "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
               "DefaultModule espeak-ng\n"
               "DefaultLanguage \"fr\"\n");
}

TEST(RealAnnouncementTest, SpeaksInFrenchWithSpeechDispatcherAndEndsTheUtterance)
{
    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
        GTEST_SKIP() << "the speechd engine is not installed";
    }
    writeSpeechDispatcherSetUp();
    // The engine starts on its own thread and is ready once it has listed its voices. Another test process may
    // be starting speech-dispatcher at the same moment, and a client that meets it half started ends in error:
    // try again a few times, as a later run of the application would.
    auto output = std::make_unique<TextToSpeechOutput>();
    for (int attempt = 1; attempt < 4 && !QTest::qWaitFor([&] { return output->isReady(); }, 5000); ++attempt) {
        output = std::make_unique<TextToSpeechOutput>();
    }
    ASSERT_TRUE(output->isReady());
    const std::vector<HallVoice> voices = output->voices();
    ASSERT_FALSE(voices.empty());
    EXPECT_TRUE(std::all_of(voices.begin(), voices.end(), [](const HallVoice& voice) {
        return voice.languageCode.startsWith(QLatin1String("fr"));
    }));
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](const HallVoice& voice) {
        return voice.languageCode == QLatin1String("fr-FR");
    }));

    // « Féminine » and « Masculine » pick two of espeak-ng's French voice types, a woman's and a man's.
    const std::optional<std::size_t> female = HallVoices::preferredVoice(voices, false);
    const std::optional<std::size_t> male = HallVoices::preferredVoice(voices, true);
    ASSERT_TRUE(female && male);
    EXPECT_EQ(voices[*female].gender, HallVoice::Gender::female);
    EXPECT_EQ(voices[*male].gender, HallVoice::Gender::male);
    EXPECT_NE(voices[*female].name, voices[*male].name);

    TimerScheduler scheduler;
    HallAnnouncer announcer(scheduler, nullptr);
    const TextToSpeechOutput& speech = *output;
    const QString engineVoice = speech.voiceName();
    announcer.setSpeech(std::move(output));
    FixedClock clock;
    ObjectContext context(clock);
    GameNight& night = *context.make<GameNight>();
    night.setVoiceEnabled(true);
    night.setVolume(0.8);

    for (const bool wantsMale : {true, false}) {
        night.setMaleVoice(wantsMale);
        announcer.announce(42, night);
        EXPECT_TRUE(announcer.isSpeaking());
        const QString wanted = voices[wantsMale ? *male : *female].name;
        EXPECT_TRUE(QTest::qWaitFor([&] { return speech.voiceName() == wanted; }, 5000))
            << speech.voiceName().toStdString();
        // The end comes from the engine itself: the announcer keeps no clock of its own. The first utterance
        // starts speech-dispatcher's module, which takes seconds on a loaded machine.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !announcer.isSpeaking(); }, 20000));
    }
    // A voice given no more leaves the engine's own French voice, not the last one chosen.
    announcer.setSpeech(nullptr);
    auto plain = std::make_unique<TextToSpeechOutput>();
    plain->say(QStringLiteral("12"), voices[*male], 0.9, 0.8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return plain->voiceName() == voices[*male].name; }, 20000));
    plain->say(QStringLiteral("13"), std::nullopt, 0.9, 0.8);
    EXPECT_TRUE(QTest::qWaitFor([&] { return plain->voiceName() == engineVoice; }, 5000));
}

TEST(RealAnnouncementTest, TheChimeEndsOnTheNullSinkAndPlaysAgainAfterAnInterruption)
{
    AudioSinkChime chime;
    ASSERT_TRUE(chime.isLoaded());
    chime.play(0.8);
    EXPECT_TRUE(chime.isPlaying());
    QTest::qWait(100);
    // Cut off, then played again, as a number repeated at once would.
    chime.stop();
    EXPECT_FALSE(chime.isPlaying());
    chime.play(0.8);
    EXPECT_TRUE(chime.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chime.isPlaying(); }, 4000));
    chime.play(0.8);
    EXPECT_TRUE(chime.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chime.isPlaying(); }, 4000));
}
} // namespace
