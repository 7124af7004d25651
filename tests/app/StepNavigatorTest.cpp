/*
 * Checks which of the four steps the window shows for a loto, and when a step chosen by the user
 * is stored, followed or ignored. build() drives a real engine into a given state; the navigator
 * reads the loto's NightPhase from it, and the allowed steps, the natural step, the progress and
 * the locks derive from that phase. A choice is stored as "phase:number" under a key made from the
 * loto's id, and it counts only while the phase matches and the step is allowed. Showing the
 * natural step removes the key, so that the window follows the loto again.
 */
#include "app/StepNavigator.h"

#include "engine/GameNightController.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/ProgramBuilder.h"
#include "support/TestEnvironment.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

namespace
{
// Situations to build, finer than the phases: preparationNotReady, ready and rehearsalWithDraws
// all end up in the preparation phase and differ only in what they allow.
enum class LotoState
{
    none,
    preparationNotReady,
    ready,
    rehearsalWithDraws,
    playing,
    closed,
    imported,
    finalized,
};

// Every draw goal of the open loto gets a hand-written prize.
void fillPrizes(EngineHarness& h)
{
    // Filling every goal is what turns readyToPlay on for the program that makeNight() sets up.
    for (Game* game : h.engine().night()->sortedGames()) {
        for (Target* target : game->sortedTargets()) {
            h.engine().addPrize(target, QStringLiteral("Jambon"), false);
        }
    }
}

// Returns null for LotoState::none only. A finalized loto is still returned, although the
// navigator then behaves as if none were active.
GameNight* build(EngineHarness& h, LotoState state)
{
    GameNight* night = state == LotoState::none ? nullptr : h.makeNight();
    switch (state) {
    case LotoState::none:
    case LotoState::preparationNotReady:
        break;
    case LotoState::ready:
        fillPrizes(h);
        break;
    case LotoState::rehearsalWithDraws:
        fillPrizes(h);
        // Draws made while the preparation is unlocked belong to a rehearsal, so the phase stays
        // preparation. The unlocking therefore comes before the game is advanced.
        h.engine().setPreparationLocked(false);
        h.engine().advanceGame(false);
        drawByHand(h, {7, 21});
        break;
    case LotoState::playing:
    case LotoState::closed:
    case LotoState::finalized:
        // The three later states share one path, each going one call further: a draw for playing,
        // then the closing, then the finalizing. No prize is filled in, so playing does not depend
        // on the program being ready.
        h.engine().endWelcome();
        drawByHand(h, {7});
        if (state != LotoState::playing) {
            h.engine().closeNight();
        }
        if (state == LotoState::finalized) {
            h.engine().finalizeNight();
        }
        break;
    case LotoState::imported:
        // The flag is set on the model directly, so the engine is asked to save afterwards: the
        // navigator keeps a phase for as long as the engine's revision stands still.
        night->setImported(true);
        h.engine().save();
        break;
    }
    return night;
}

// One letter per step lets a row of the table write the progress of all four as a string such as
// "ddiu".
char progressLetter(StepProgress progress)
{
    switch (progress) {
    case StepProgress::upcoming:
        return 'u';
    case StepProgress::inProgress:
        return 'i';
    case StepProgress::done:
        return 'd';
    }
    return '?';
}

// The loto must not be null. QUuid writes its text in lower case, hence the conversion.
QString keyOf(const GameNight* night)
{
    // Spelt out rather than taken from the navigator: the key must be the upper-case text of the id.
    return QStringLiteral("displayedStep.") + night->id().toString(QUuid::WithoutBraces).toUpper();
}

// The engine over its own store, the user defaults over a real INI file, and the navigator over both.
struct Fixture
{
    // The memory store is enough unless the engine itself has to be restarted on its data, which
    // takes the file store.
    explicit Fixture(EngineHarness::StoreKind kind = EngineHarness::StoreKind::memory)
        : h(kind)
    {}
    // Reads the settings file from disk again, as a new run would.
    void reopenSettings()
    {
        // Torn down from the user inwards: the navigator refers to the defaults, and the defaults
        // to the settings. The sync then puts pending values on disk before another QSettings
        // opens the same file. The new navigator counts its versions from zero again.
        navigator.reset();
        defaults.reset();
        settings.settings().sync();
        reopened = std::make_unique<QSettings>(settings.fileName(), QSettings::IniFormat);
        defaults = std::make_unique<UserDefaults>(*reopened);
        navigator = std::make_unique<StepNavigator>(h.engine(), *defaults);
    }
    // After a reopening the defaults write through the new object, so values are read back through
    // that one.
    QSettings& currentSettings() { return reopened ? *reopened : settings.settings(); }

    // The order of these members matters: the defaults are built from the settings, and the
    // navigator from the engine and the defaults. Destruction runs the other way round.
    EngineHarness h;
    TestSettings settings;
    std::unique_ptr<QSettings> reopened;
    std::unique_ptr<UserDefaults> defaults = std::make_unique<UserDefaults>(settings.settings());
    std::unique_ptr<StepNavigator> navigator = std::make_unique<StepNavigator>(h.engine(), *defaults);
};
} // namespace

TEST(StepNavigatorTest, StepsAreNumberedFromOneToFour)
{
    // The values on either side of the range 1 to 4, and a negative one, name no step.
    EXPECT_EQ(gameNightStepFromRawValue(0), std::nullopt);
    EXPECT_EQ(gameNightStepFromRawValue(5), std::nullopt);
    EXPECT_EQ(gameNightStepFromRawValue(-1), std::nullopt);
    QStringList titles;
    for (GameNightStep step : allGameNightSteps) {
        EXPECT_EQ(gameNightStepFromRawValue(stepRawValue(step)), step);
        titles.append(stepTitle(step));
    }
    EXPECT_EQ(titles, QStringList({"Loto", "Préparer", "Jouer", "Fin"}));
}

// For each state: the allowed steps, the natural one, the progress and lock of each step (in step order),
// and what showing each step stores: "" refused or nothing stored (version unchanged), "-" the key removed,
// else the value written (version + 1 either way).
TEST(StepNavigatorTest, StatesAgainstSteps)
{
    using enum GameNightStep;
    // The two strings and the array hold one entry per step, in step order. The allowed steps are
    // compared as a vector, so their order counts as well.
    struct Row
    {
        const char* name;
        LotoState state;
        std::vector<GameNightStep> allowed;
        GameNightStep natural;
        const char* progress;
        const char* locked;
        std::array<const char*, 4> stored;
    };
    // A rehearsal gives the same row as a ready program despite its draws. An imported loto stores
    // its choice under "preparation" yet allows only the first and last steps. A finalized loto
    // matches the row without a loto except when night is shown: there is still a loto whose key
    // can be removed.
    const Row rows[] = {
        {"no loto", LotoState::none, {night}, night, "iuuu", "0000", {"", "", "", ""}},
        {"preparation, not ready",
         LotoState::preparationNotReady,
         {night, prepare},
         prepare,
         "diuu",
         "0000",
         {"preparation:1", "-", "", ""}},
        {"ready",
         LotoState::ready,
         {night, prepare, play},
         prepare,
         "diuu",
         "0000",
         {"preparation:1", "-", "preparation:3", ""}},
        {"rehearsal with draws",
         LotoState::rehearsalWithDraws,
         {night, prepare, play},
         prepare,
         "diuu",
         "0000",
         {"preparation:1", "-", "preparation:3", ""}},
        {"playing",
         LotoState::playing,
         {night, prepare, play},
         play,
         "ddiu",
         "0100",
         {"playing:1", "playing:2", "-", ""}},
        {"closed",
         LotoState::closed,
         {night, prepare, play, end},
         end,
         "dddi",
         "0100",
         {"closed:1", "closed:2", "closed:3", "-"}},
        {"imported", LotoState::imported, {night, end}, end, "dddi", "0100", {"preparation:1", "", "", "-"}},
        {"finalized", LotoState::finalized, {night}, night, "iuuu", "0000", {"-", "", "", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        const GameNight* loto = build(f.h, row.state);
        StepNavigator& navigator = *f.navigator;
        const NightPhase phase = navigator.activePhase();
        // The navigator keeps the phase it computed, so it is held against one computed afresh
        // from the engine's active loto.
        EXPECT_EQ(phase, computeNightPhase(f.h.engine().activeNight()));
        EXPECT_EQ(StepNavigator::allowedSteps(phase), row.allowed);
        EXPECT_EQ(StepNavigator::naturalStep(phase), row.natural);
        EXPECT_EQ(navigator.step(), row.natural);

        for (GameNightStep step : allGameNightSteps) {
            // Steps count from 1 and the table from 0.
            const auto i = static_cast<std::size_t>(stepRawValue(step) - 1);
            SCOPED_TRACE(stepRawValue(step));
            EXPECT_EQ(progressLetter(StepNavigator::stepProgress(step, phase)), row.progress[i]);
            EXPECT_EQ(StepNavigator::isStepLocked(step, phase), row.locked[i] == '1');

            const QString key = loto ? keyOf(loto) : QString();
            // Drops what the previous pass stored, so that each step starts from the natural one.
            // This goes through the defaults, not the navigator, and the version is read only
            // afterwards.
            if (loto) {
                f.defaults->remove(key);
            }
            const qint64 version = navigator.version();
            // A new spy on each pass counts the signals of this one call.
            QSignalSpy versions(&navigator, &StepNavigator::versionChanged);
            navigator.show(step);
            const QString expected = QString::fromLatin1(row.stored.at(i));
            const bool stores = !expected.isEmpty();
            EXPECT_EQ(navigator.version(), version + (stores ? 1 : 0));
            EXPECT_EQ(versions.count(), stores ? 1 : 0);
            if (loto) {
                // A missing key reads as an empty text, so a refused step and a removed key are
                // both compared with an empty string. The version tells them apart.
                const bool written = stores && expected != QLatin1String("-");
                EXPECT_EQ(f.settings.settings().value(key).toString(), written ? expected : QString());
            }
            // After a refusal nothing is stored, which leaves the natural step.
            EXPECT_EQ(navigator.step(), stores ? step : row.natural);
        }
    }
}

TEST(StepNavigatorTest, StoredChoicesReadBackFromTheSettingsFile)
{
    // A playing loto: night, prepare and play allowed, play natural. Valid choices here name step 2.
    struct Case
    {
        const char* text;
        GameNightStep expected;
    };
    using enum GameNightStep;
    // Empty pieces around the colons are skipped, so "playing::2" still gives two pieces, while
    // ":2" gives one and "playing:2:1" three, and both are refused. The number may have a plus
    // sign or a leading zero, but no space or trailing letter, and must not overflow. The phase
    // must match to the letter.
    const Case cases[] = {
        {"playing:2", prepare},
        {"playing::2", prepare},
        {":playing:2", prepare},
        {"playing:2:", prepare},
        {"playing:+2", prepare},
        {"playing:02", prepare},
        {"playing:1", night},
        {"playing:0", play},
        {"playing:5", play},
        {"playing:-2", play},
        {"playing:4", play},     // a valid choice, but the end step is not allowed while playing
        {"preparation:2", play}, // made in another phase: inert
        {"closed:5", play},
        {"playing:", play},
        {"2", play},
        {":2", play},
        {"Playing:2", play},
        {"playing: 2", play},
        {"playing:2 ", play},
        {"playing:2x", play},
        {"playing:+", play},
        {"playing:2:1", play},
        {"playing:99999999999999999999", play},
        {"", play},
    };
    Fixture f;
    const GameNight* loto = build(f.h, LotoState::playing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // A writer of its own, in its own scope: its destructor puts the value on disk before
            // the settings are reopened. Clearing first removes the key of the previous case.
            QSettings writer(f.settings.fileName(), QSettings::IniFormat);
            writer.clear();
            writer.setValue(keyOf(loto), QString::fromLatin1(c.text));
        }
        f.reopenSettings();
        EXPECT_EQ(f.navigator->step(), c.expected);
    }

    // Under the identifier's lower-case text the choice is never found.
    {
        // The stored choice is a valid one, so if it were found the step would be prepare. Falling
        // back to play shows that it was not.
        QSettings writer(f.settings.fileName(), QSettings::IniFormat);
        writer.clear();
        writer.setValue(QStringLiteral("displayedStep.") + loto->id().toString(QUuid::WithoutBraces),
                        QStringLiteral("playing:2"));
    }
    f.reopenSettings();
    EXPECT_EQ(f.navigator->step(), play);
    EXPECT_EQ(StepNavigator::choiceKey(*loto), keyOf(loto));
}

TEST(StepNavigatorTest, ShowEndsAConsultationFirstEvenWhenRefused)
{
    Fixture f;
    GameNight* archived = build(f.h, LotoState::preparationNotReady);
    // A second loto becomes the current one, which leaves the first to be consulted.
    f.h.makeNight();
    StepNavigator& navigator = *f.navigator;
    QSignalSpy consulted(&navigator, &StepNavigator::consultedChanged);
    navigator.setConsulted(archived);
    // Setting the same loto again changes nothing and must not signal.
    navigator.setConsulted(archived);
    EXPECT_EQ(consulted.count(), 1);

    // The refusal concerns the stored choice alone: the consultation ends with a second signal,
    // while the version stays at zero. The repeat below finds nothing consulted and stays silent.
    navigator.show(GameNightStep::play); // not ready: refused
    EXPECT_EQ(navigator.consulted(), nullptr);
    EXPECT_EQ(consulted.count(), 2);
    EXPECT_EQ(navigator.version(), 0);
    navigator.show(GameNightStep::play);
    EXPECT_EQ(consulted.count(), 2);
}

TEST(StepNavigatorTest, ADeletedLotoIsNoLongerConsulted)
{
    Fixture f;
    GameNight* archived = f.h.makeNight();
    f.h.makeNight();
    f.navigator->setConsulted(archived);
    // Neither setConsulted() nor show() is called after this, so the navigator has to let go of
    // the loto by itself.
    f.h.engine().deleteNight(archived, false);
    EXPECT_EQ(f.navigator->consulted(), nullptr);
}

TEST(StepNavigatorTest, PhaseIsWalkedOncePerRevision)
{
    Fixture f;
    GameNight* night = build(f.h, LotoState::ready);
    StepNavigator& navigator = *f.navigator;
    EXPECT_EQ(navigator.nightPhase(night).phase, LotoPhase::preparation);

    // A number slipped in without a save is not seen until the engine's revision moves.
    Draw* draw = f.h.context().make<Draw>(7, 0);
    // Appended straight to the model, so the engine's revision does not move and the phase already
    // computed is given again.
    night->sortedGames().front()->appendDraw(draw);
    EXPECT_EQ(navigator.nightPhase(night).phase, LotoPhase::preparation);
    // With the revision moved, the phase is computed again. The draw was made outside a rehearsal,
    // so it now means playing.
    f.h.engine().bumpRevision();
    EXPECT_EQ(navigator.nightPhase(night), computeNightPhase(night));
    EXPECT_EQ(navigator.nightPhase(night).phase, LotoPhase::playing);
}

TEST(StepNavigatorTest, TheStepFollowsAChoiceWrittenElsewhereWithinARevision)
{
    Fixture f;
    const GameNight* night = build(f.h, LotoState::playing);
    EXPECT_EQ(f.navigator->step(), GameNightStep::play);
    // Unlike the phase, the stored choice is read at each call: the step changes here, and back
    // again below, with no engine call in between.
    f.defaults->setValue(keyOf(night), QStringLiteral("playing:1"));
    EXPECT_EQ(f.navigator->step(), GameNightStep::night);
    f.defaults->remove(keyOf(night));
    EXPECT_EQ(f.navigator->step(), GameNightStep::play);
}

TEST(StepNavigatorTest, ReadyToPlayNeedsEveryPartGoalAndPrizeFilled)
{
    Fixture f;
    GameNight* night = build(f.h, LotoState::ready);
    EXPECT_TRUE(computeNightPhase(night).readyToPlay);
    ObjectContext& context = f.h.context();

    // From a ready program, each step below fills the gap found before it and may open the next,
    // so their order cannot be changed.
    GamePart* emptyPart = context.make<GamePart>(9, 9);
    night->appendPart(emptyPart);
    EXPECT_FALSE(computeNightPhase(night).readyToPlay) << "a part without a game";
    // The game fills the empty part but brings a goal without a prize. Giving its first target a
    // prize is enough to be ready again at the end.
    Game* game = addGame(context, night, emptyPart, 9, GameFormat::unlucky, 9);
    EXPECT_FALSE(computeNightPhase(night).readyToPlay) << "a draw goal without a prize";

    // Spaces, tabs and line breaks alone do not describe a prize.
    Prize* prize = context.make<Prize>(QString(), QStringLiteral(" \n\t\n "), QString(), std::nullopt, 1);
    game->sortedTargets().front()->appendPrize(prize);
    EXPECT_FALSE(computeNightPhase(night).readyToPlay) << "a prize of blank lines only";

    prize->setDetails(QString());
    // One placed unit makes the prize count without any text.
    placeUnits(context, prize, context.make<InventoryProduct>(QStringLiteral("Cidre"), 2, 4.0, QString()), 1);
    EXPECT_TRUE(computeNightPhase(night).readyToPlay) << "a prize of products";

    // Without a loto there is nothing left to fill, so the answer is ready, in the phase none.
    EXPECT_TRUE(computeNightPhase(nullptr).readyToPlay);
    EXPECT_EQ(computeNightPhase(nullptr).phase, LotoPhase::none);
}

TEST(StepNavigatorTest, ARehearsalOfAnUnreadyProgramStaysInPreparation)
{
    Fixture f;
    // The same rehearsal as in build(), but without prizes: draws do not open the play step that
    // the missing prizes keep shut.
    build(f.h, LotoState::preparationNotReady);
    f.h.engine().setPreparationLocked(false);
    f.h.engine().advanceGame(false);
    drawByHand(f.h, {7});
    const NightPhase phase = f.navigator->activePhase();
    EXPECT_EQ(phase.phase, LotoPhase::preparation);
    EXPECT_FALSE(StepNavigator::isStepAllowed(GameNightStep::play, phase));
    f.navigator->show(GameNightStep::night);
    EXPECT_EQ(f.settings.settings().value(keyOf(f.h.engine().night())).toString(), QStringLiteral("preparation:1"));
}

// One evening on a store file: the choice survives a restart while the phase holds, and the window follows
// the loto once it moves on.
TEST(StepNavigatorTest, AChoiceFollowsTheLotoThroughItsEvening)
{
    Fixture f(EngineHarness::StoreKind::file);
    GameNight* night = build(f.h, LotoState::ready);
    // Taken before the restart, after which the old pointer is not used again.
    const QString key = keyOf(night);
    f.navigator->show(GameNightStep::night);
    EXPECT_EQ(f.navigator->step(), GameNightStep::night);

    // The navigator refers to the engine, so it goes before the engine is restarted.
    // reopenSettings() makes the next one.
    f.navigator.reset();
    f.h.restart();
    f.reopenSettings();
    ASSERT_NE(f.h.engine().night(), nullptr);
    EXPECT_EQ(f.navigator->step(), GameNightStep::night) << "after a restart";

    f.h.engine().setPreparationLocked(false);
    f.h.engine().advanceGame(false);
    drawByHand(f.h, {12});
    EXPECT_EQ(f.navigator->activePhase().phase, LotoPhase::preparation);
    EXPECT_EQ(f.navigator->step(), GameNightStep::night) << "a rehearsal is still preparation";

    // The rehearsal is ended and the preparation locked before the next draw, which makes that
    // draw a real one and moves the phase to playing.
    f.h.engine().endRehearsal();
    f.h.engine().setPreparationLocked(true);
    f.h.engine().advanceGame(false);
    drawByHand(f.h, {45});
    // The stored "preparation:1" no longer matches the phase, so the natural step takes over
    // without anything being erased.
    EXPECT_EQ(f.navigator->step(), GameNightStep::play) << "the first real number";
    EXPECT_EQ(f.currentSettings().value(key).toString(), QStringLiteral("preparation:1")) << "inert, not removed";

    f.h.engine().closeNight();
    EXPECT_EQ(f.navigator->step(), GameNightStep::end);

    f.h.engine().finalizeNight();
    EXPECT_EQ(f.navigator->step(), GameNightStep::night);
    EXPECT_EQ(StepNavigator::allowedSteps(f.navigator->activePhase()), std::vector{GameNightStep::night});
    f.navigator->show(GameNightStep::end);
    // The count restarted with the navigator made after the restart, and the refused step leaves
    // it at zero.
    EXPECT_EQ(f.navigator->version(), 0);
    f.navigator->show(GameNightStep::night);
    EXPECT_EQ(f.navigator->version(), 1);
    EXPECT_FALSE(f.currentSettings().contains(key)) << "the natural step removes the key";
}
