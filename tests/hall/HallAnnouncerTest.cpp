/*
 * Checks how a drawn number is chimed and spoken by comparing a log of timestamped lines. A
 * hand-driven scheduler moves time, and the recording chime and speech write into one shared log,
 * so order and delay can be compared as text. Tests keep a plain pointer to the speech recorder to
 * change its voices or readiness, or to end an utterance. The last tests leave the announcer aside
 * and check the voice scoring and choice alone.
 */
#include "hall/HallAnnouncer.h"

#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include "ManualScheduler.h"
#include "RecordingOutputs.h"

namespace
{
class HallAnnouncerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, not in the order written here, so the context exists
    // before the night is made in it and the log before the announcer's chime.
    HallAnnouncerTest()
        : night(*context.make<GameNight>())
    {
        night.setSoundEnabled(true);
        night.setVoiceEnabled(true);
        night.setVolume(0.8);
        auto recordingSpeech = std::make_unique<RecordingSpeech>(log);
        // Taken before the move below: the announcer then owns the recorder, and this pointer must
        // not outlive it.
        speech = recordingSpeech.get();
        speech->installed = {{QStringLiteral("Thomas"), QStringLiteral("fr-FR"), HallVoice::Gender::male, 1},
                             {QStringLiteral("Audrey"), QStringLiteral("fr-FR"), HallVoice::Gender::female, 1}};
        announcer.setSpeech(std::move(recordingSpeech));
        // Drops anything logged during the set-up, so expectations start at the first
        // announcement.
        log.lines.clear();
    }

    ManualScheduler scheduler;
    AnnouncementLog log{scheduler};
    FixedClock clock;
    ObjectContext context{clock};
    GameNight& night;
    HallAnnouncer announcer{scheduler, std::make_unique<RecordingChime>(log)};
    RecordingSpeech* speech = nullptr;
};

struct SettingsCase
{
    bool sound;
    bool voice;
    QStringList expected; // after 1 s
};

class HallAnnouncerSettingsTest : public HallAnnouncerTest, public ::testing::WithParamInterface<SettingsCase>
{};

TEST_P(HallAnnouncerSettingsTest, ChimesAndSpeaksAsTheLotoAsks)
{
    night.setSoundEnabled(GetParam().sound);
    night.setVoiceEnabled(GetParam().voice);
    announcer.announce(42, night);
    scheduler.advance(1000);
    EXPECT_EQ(log.lines, GetParam().expected);
}

// With a speech engine set, an announcement first stops the speech and then the chime, even when
// nothing is playing yet.
const QStringList silenced{QStringLiteral("speech stop @0"), QStringLiteral("chime stop @0")};

// The voice waits 400 ms only when there is a chime to let pass: with the sound off, 42 is spoken
// at 0. With both off, the two stops are still sent.
INSTANTIATE_TEST_SUITE_P(
    Settings,
    HallAnnouncerSettingsTest,
    ::testing::Values(SettingsCase{true,
                                   true,
                                   silenced + QStringList{QStringLiteral("chime 0.8 @0"),
                                                          QStringLiteral("say 42 Audrey rate 0.9 volume 0.8 @400")}},
                      SettingsCase{
                          false, true, silenced + QStringList{QStringLiteral("say 42 Audrey rate 0.9 volume 0.8 @0")}},
                      SettingsCase{true, false, silenced + QStringList{QStringLiteral("chime 0.8 @0")}},
                      SettingsCase{false, false, silenced}));

TEST_F(HallAnnouncerTest, SecondAnnouncementWithinTheDelayCancelsTheFirst)
{
    night.setMaleVoice(true);
    announcer.announce(42, night);
    // 300 lies inside the 400 ms wait, so 42 is never said; 17 starts a wait of its own and is
    // spoken at 300 + 400 = 700.
    scheduler.advance(300);
    announcer.announce(17, night);
    scheduler.advance(1000);
    const QStringList expected = silenced + QStringList{QStringLiteral("chime 0.8 @0"),
                                                        QStringLiteral("speech stop @300"),
                                                        QStringLiteral("chime stop @300"),
                                                        QStringLiteral("chime 0.8 @300"),
                                                        QStringLiteral("say 17 Thomas rate 0.9 volume 0.8 @700")};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(HallAnnouncerTest, SpeaksFromTheCallUntilThatUtteranceEnds)
{
    announcer.announce(42, night);
    EXPECT_TRUE(announcer.isSpeaking());
    scheduler.advance(500);
    EXPECT_TRUE(announcer.isSpeaking());
    // The time is 500 and 42 has been spoken since 400; this call stops it and lets 17 wait until
    // 900.
    announcer.announce(17, night);
    // The end of the stopped "42" arrives while "17" still waits for its chime.
    speech->finish();
    EXPECT_TRUE(announcer.isSpeaking());
    scheduler.advance(500);
    EXPECT_TRUE(announcer.isSpeaking());
    // The time is now 1000, so this end belongs to 17 itself and clears the state.
    speech->finish();
    EXPECT_FALSE(announcer.isSpeaking());
}

TEST_F(HallAnnouncerTest, StaysSpeakingAsLongAsTheVoiceSpeaks)
{
    announcer.announce(42, night);
    // Eight seconds pass without clearing the state: it hangs on the reported end of the
    // utterance, not on an assumed duration.
    scheduler.advance(8000);
    EXPECT_TRUE(announcer.isSpeaking());
    speech->finish();
    EXPECT_FALSE(announcer.isSpeaking());
}

TEST_F(HallAnnouncerTest, ChimesOnlyUntilTheSpeechEngineIsReady)
{
    speech->ready = false;
    announcer.announce(42, night);
    scheduler.advance(1000);
    EXPECT_FALSE(announcer.isSpeaking());
    EXPECT_EQ(log.lines, silenced + QStringList(QStringLiteral("chime 0.8 @0")));

    HallAnnouncer withoutSpeech(scheduler, std::make_unique<RecordingChime>(log));
    // Both announcers share the log and the scheduler, which already stands at 1000. With no
    // engine set, there is no speech stop line either.
    log.lines.clear();
    withoutSpeech.announce(42, night);
    scheduler.advance(1000);
    EXPECT_FALSE(withoutSpeech.isSpeaking());
    EXPECT_EQ(log.lines, (QStringList{QStringLiteral("chime stop @1000"), QStringLiteral("chime 0.8 @1000")}));
}

TEST_F(HallAnnouncerTest, SpeaksWithTheEnginesFrenchVoiceWhenNoneQualifies)
{
    speech->installed = {{QStringLiteral("Anna"), QStringLiteral("de-DE"), HallVoice::Gender::female, 1}};
    // Without a chime there is no delay, so the spoken line is logged within the call and the
    // scheduler need not advance.
    night.setSoundEnabled(false);
    announcer.announce(8, night);
    EXPECT_EQ(log.lines.last(), QStringLiteral("say 8 - rate 0.9 volume 0.8 @0"));
}

HallVoice voice(const char* name, const char* language, HallVoice::Gender gender, int quality = 1)
{
    return {QString::fromUtf8(name), QString::fromUtf8(language), gender, quality};
}

// The expected sums split into 1000 for fr-FR, 100 per quality step and 20 for the wanted gender,
// less the rank in the name list counted from 0. Thomas gives 1000 + 100 + 20 - 0 = 1120 and
// Jacques 1000 + 200 + 20 - 1 = 1219. Amélie, reported as male while a female voice is asked for,
// gets no 20.
TEST(HallVoicesTest, ScoresVoicesByLanguageQualityGenderAndRank)
{
    using G = HallVoice::Gender;
    const QStringList& male = HallVoices::maleNames();
    EXPECT_EQ(HallVoices::voiceScore(voice("Thomas", "fr-FR", G::male, 1), G::male, male), 1120);
    EXPECT_EQ(HallVoices::voiceScore(voice("Jacques", "fr-FR", G::male, 2), G::male, male), 1219);
    EXPECT_EQ(HallVoices::voiceScore(voice("Luc", "fr-CA", G::male), G::male, male), 100 + 20 - 9);
    EXPECT_EQ(HallVoices::voiceScore(voice("Amélie", "fr-CA", G::male), G::female, HallVoices::femaleNames()), 100 - 6);
}

struct ChoiceCase
{
    const char* title;
    std::vector<HallVoice> installed;
    bool male;
    // Index into the installed voices, or empty when none qualifies.
    std::optional<std::size_t> expected;
};

class HallVoiceChoiceTest : public ::testing::TestWithParam<ChoiceCase>
{};

TEST_P(HallVoiceChoiceTest, ChoosesTheBestFrenchCandidate)
{
    EXPECT_EQ(HallVoices::preferredVoice(GetParam().installed, GetParam().male), GetParam().expected)
        << GetParam().title;
}

using G = HallVoice::Gender;
INSTANTIATE_TEST_SUITE_P(
    Voices,
    HallVoiceChoiceTest,
    ::testing::Values(ChoiceCase{"the better quality wins over the first name",
                                 {voice("Thomas", "fr-FR", G::male, 1), voice("Jacques", "fr-FR", G::male, 2)},
                                 true,
                                 1},
                      ChoiceCase{"any fr-FR candidate beats another region",
                                 {voice("Luc", "fr-BE", G::male), voice("Grandpa", "fr-FR", G::unknown)},
                                 true,
                                 1},
                      ChoiceCase{"a listed name of the other gender still qualifies",
                                 {voice("Audrey", "fr-FR", G::male), voice("Hans", "de-DE", G::female)},
                                 false,
                                 0},
                      ChoiceCase{"an unlisted voice of the other gender does not",
                                 {voice("Paul", "fr-FR", G::male)},
                                 false,
                                 std::nullopt},
                      ChoiceCase{"equal scores keep the platform's order",
                                 {voice("Alain", "fr-FR", G::male), voice("Bruno", "fr-FR", G::male)},
                                 true,
                                 0},
                      ChoiceCase{"no French voice", {voice("Thomas", "en-GB", G::male)}, true, std::nullopt}));
} // namespace
