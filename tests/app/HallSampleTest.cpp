/*
 * Checks the sample loto that feeds a hall display with example content, built beside the real
 * one. The sample gets its own in-memory store but shares the run's location, random source,
 * screens, settings and scheduler, so much of the testing is about what it must not touch: files,
 * revision, telemetry and the reveal setting. A real night's display choices reach it through
 * follow(), and a slot keeps the sample once a build succeeds.
 */
#include "app/HallSample.h"

#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "hall/ScreenManager.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Store.h"
#include "model/StoreError.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include "EngineHarness.h"

namespace
{
// Set, removed and watched by the test of the last number, which must use one spelling throughout.
const QString revealKey = QStringLiteral("hallRevealsNumberAfterVoice");

// Every path under a folder, to tell whether anything was written there.
QStringList everythingUnder(const QString& folder)
{
    // Directory iteration promises no order, so the paths are sorted to make two snapshots
    // comparable. Hidden entries count too.
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    paths.sort();
    return paths;
}

class HallSampleTest : public ::testing::Test
{
protected:
    HallSampleTest()
    {
        // Records the event names reported by the run's engine; a sample that reported through it
        // would show up here.
        h.engine().setReport([this](const QString& event, const TelemetryValues&) { events << event; });
    }

    // The store comes as a function rather than an object, which lets the slot test replace it
    // with one that throws. The other arguments are those of the running loto, so any side effect
    // of the sample would land where the tests can see it.
    std::unique_ptr<HallSample> build()
    {
        return HallSample::build({[this] { return Store::openMemory(h.clock()); },
                                  h.location(),
                                  h.engine().random(),
                                  screens,
                                  defaults,
                                  h.scheduler()});
    }

    // A store on disk gives the application folder real content to compare before and after.
    EngineHarness h{EngineHarness::StoreKind::file};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    ScreenManager screens{h.scheduler()};
    QStringList events;
};
} // namespace

TEST_F(HallSampleTest, ItHoldsAGameInProgressWithExamplePrizesAndTwelveNumbers)
{
    const std::unique_ptr<HallSample> sample = build();
    ASSERT_TRUE(sample);
    const GameNight* night = sample->ctl().night();
    ASSERT_TRUE(night);
    EXPECT_EQ(night->title(), QStringLiteral("Loto"));
    EXPECT_EQ(night->venue(), QString());
    EXPECT_TRUE(night->welcomeOver());
    ASSERT_EQ(night->games().size(), 1U);
    const Game* game = sample->ctl().currentGame();
    ASSERT_EQ(game, night->games().front());
    EXPECT_EQ(game->status(), GameStatus::inProgress);
    EXPECT_EQ(game->activeDraws().size(), 12U);

    // Flattens targets and prizes in their sorted order, so the single comparison below fixes the
    // kinds, the texts and both orders together.
    std::vector<std::pair<TargetKind, QStringList>> prizes;
    for (const Target* target : game->sortedTargets()) {
        QStringList details;
        for (const Prize* prize : target->sortedPrizes()) {
            EXPECT_EQ(prize->title(), QString());
            EXPECT_EQ(prize->donor(), QString());
            EXPECT_TRUE(prize->items().empty());
            details << prize->details();
        }
        prizes.emplace_back(target->kind(), details);
    }
    const std::vector<std::pair<TargetKind, QStringList>> expected{
        {TargetKind::oneLine, {QStringLiteral("1 panier garni \n1 bouteille de vin ")}},
        {TargetKind::twoLines,
         {QStringLiteral("1 bon d’achat de 50 € "),
          QStringLiteral("1 bouteille de champagne \n1 boîte de chocolats ")}},
        {TargetKind::fullCard, {QStringLiteral("1 téléviseur 43 pouces ")}},
    };
    EXPECT_EQ(prizes, expected);
    // The draw is still on the first target, one line, in spite of the twelve numbers out.
    EXPECT_EQ(game->sortedTargets().front()->status(), TargetStatus::inProgress);
}

TEST_F(HallSampleTest, ItLeavesTheRunAlone)
{
    GameNight* real = h.makeNight();
    // Both snapshots are taken after the real night exists and before the build, so they cover the
    // building as well as follow().
    const qint64 revision = h.engine().revision();
    const QStringList before = everythingUnder(h.location().appSupportFolder());
    const std::unique_ptr<HallSample> sample = build();
    ASSERT_TRUE(sample);
    sample->follow(*real);
    EXPECT_EQ(everythingUnder(h.location().appSupportFolder()), before);
    EXPECT_EQ(h.engine().revision(), revision);
    // Compares the pointer: the engine must still have the same night open, not an equal copy.
    EXPECT_EQ(h.engine().night(), real);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(sample->ctl().announcer(), nullptr);
    EXPECT_EQ(sample->interface().telemetry(), nullptr);
}

TEST_F(HallSampleTest, TheLastNumberShowsWhateverTheRevealSettingAndTheSettingIsNeverWritten)
{
    // Two passes: the setting absent, then stored as true, the value that could hide the last
    // number.
    for (const std::optional<bool> stored : {std::optional<bool>(), std::optional(true)}) {
        // Clears what the harness or the previous pass left, so the first pass really starts
        // without the key.
        defaults.remove(revealKey);
        if (stored) {
            defaults.setValue(revealKey, *stored);
        }
        QStringList changed;
        // Connected after the value was stored, so the test's own write is not taken for one by
        // the sample.
        const auto connection =
            QObject::connect(&defaults, &UserDefaults::changed, [&changed](const QString& key) { changed << key; });
        const std::unique_ptr<HallSample> sample = build();
        // The list is local to this pass while defaults lives on. Disconnecting ahead of the
        // checks matters because a failed ASSERT returns at once.
        QObject::disconnect(connection);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->ctl().hallHiddenDrawID(), std::nullopt);
        EXPECT_FALSE(changed.contains(revealKey));
        // An absent key must stay absent: writing even the default value would be a change.
        EXPECT_EQ(defaults.contains(revealKey), stored.has_value());
    }
}

TEST_F(HallSampleTest, FollowCopiesTheSevenHallFieldsAndNothingElse)
{
    GameNight* real = h.makeNight();
    // The title, theme, grid, recent numbers, prizes, game label and numbers per line are to be
    // copied. The sponsors, screen name, voice and interval are given values unlike the sample's,
    // so a copy of them would be noticed below.
    real->setTitle(QStringLiteral("Loto de Noël"));
    real->setPublicThemeRaw(QStringLiteral("weird"));
    real->setShowGridPublicly(true);
    real->setShowRecentNumbersPublicly(true);
    real->setShowPrizesPublicly(false);
    real->setShowGameLabelPublicly(false);
    real->setNumbersPerLine(6);
    real->setShowSponsorsPublicly(false);
    real->setPublicScreenName(QStringLiteral("Projecteur"));
    real->setVoiceEnabled(true);
    real->setAutoDrawInterval(25);
    const std::unique_ptr<HallSample> sample = build();
    ASSERT_TRUE(sample);
    GameNight& fictitious = *sample->ctl().night();
    // Moves the sample away from "dark", so that finding "dark" after follow() proves the theme
    // was written.
    fictitious.setPublicThemeRaw(QStringLiteral("light"));
    const qint64 revision = sample->ctl().revision();

    sample->follow(*real);
    // The seven fields go in as one change: a single revision, not one for each field.
    EXPECT_EQ(sample->ctl().revision(), revision + 1);
    EXPECT_EQ(fictitious.title(), QStringLiteral("Loto de Noël"));
    // The real night holds "weird", and an unknown theme arrives as "dark" instead of being copied
    // as it stands.
    EXPECT_EQ(fictitious.publicThemeRaw(), QStringLiteral("dark"));
    EXPECT_TRUE(fictitious.showGridPublicly());
    EXPECT_TRUE(fictitious.showRecentNumbersPublicly());
    EXPECT_FALSE(fictitious.showPrizesPublicly());
    EXPECT_FALSE(fictitious.showGameLabelPublicly());
    EXPECT_EQ(fictitious.numbersPerLine(), 6);
    EXPECT_TRUE(fictitious.showSponsorsPublicly());
    EXPECT_EQ(fictitious.publicScreenName(), std::nullopt);
    EXPECT_FALSE(fictitious.voiceEnabled());
    EXPECT_EQ(fictitious.autoDrawInterval(), 10);

    real->setPublicThemeRaw(QStringLiteral("light"));
    sample->follow(*real);
    EXPECT_EQ(fictitious.publicThemeRaw(), QStringLiteral("light"));
    // The key joins the seven followed values, so it differs when one of these changes; here the
    // title, "light", two true values, 6 and two false ones.
    EXPECT_EQ(HallSample::followKey(*real), QStringLiteral("Loto de Noël|light|true|true|6|false|false"));
}

TEST_F(HallSampleTest, TheSlotBuildsOnceAndTriesAgainAfterAFailure)
{
    int attempts = 0;
    bool storeFails = true;
    // Captures the counter and the switch by reference, so they are declared before the slot and
    // can be changed between calls.
    HallSampleSlot slot([&] {
        ++attempts;
        return HallSample::build({[&]() -> std::unique_ptr<Store> {
                                      // The failure comes from opening the store, deep inside the
                                      // build; obtain() must turn it into a null pointer, not let
                                      // it through.
                                      if (storeFails) {
                                          throw StoreError(
                                              StoreError::Case::openFailed, QStringLiteral("out of memory"), 7);
                                      }
                                      return Store::openMemory(h.clock());
                                  },
                                  h.location(),
                                  h.engine().random(),
                                  screens,
                                  defaults,
                                  h.scheduler()});
    });
    EXPECT_EQ(slot.obtain(), nullptr);
    storeFails = false;
    HallSample* built = slot.obtain();
    ASSERT_TRUE(built);
    EXPECT_EQ(slot.obtain(), built);
    // Three calls made two attempts: one failed, one succeeded, and the last call got the sample
    // already built.
    EXPECT_EQ(attempts, 2);
}
