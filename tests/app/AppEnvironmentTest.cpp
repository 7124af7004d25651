/*
 * Starts the application environment over a temporary data folder and settings file, often several
 * times in one test, and checks what one run leaves for the next: the store, the session mark, the
 * first launch mark and the chosen step. It also checks what a run does while open: keeping the
 * display awake, following the hall screen preference, holding back numbers and building the
 * voice. start() comes before any helper that uses env. Time moves only when a test advances the
 * manual scheduler, and speech goes to a recorded log instead of a loudspeaker.
 */
#include "app/AppEnvironment.h"

#include "app/HallSample.h"
#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "app/Telemetry.h"
#include "engine/GameNightController.h"
#include "engine/Scheduler.h"
#include "hall/RecordingOutputs.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <memory>

#include "ManualScheduler.h"
#include "ScriptedPrompts.h"

namespace
{
const QString resumeLine =
    QStringLiteral("Reprise après une fermeture inattendue de l’app : le loto continue là où il en était");

// Runs of the application over one data folder and one settings file, as on one computer: each start()
// is a new process's start-up, and stopping a run without a quit leaves what a crash leaves.
class AppEnvironmentTest : public ::testing::Test
{
protected:
    AppEnvironment& start(bool testRun = false)
    {
        // The old run has to go first: it holds a reference to the settings object that the next
        // line replaces. Destroying that object also writes its pending values to the file.
        env.reset();
        settings = std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
        // Statistics and the update check go to a closed port on this computer, never to the maker's service.
        settings->setValue(QStringLiteral("webServiceAddress"), QStringLiteral("http://127.0.0.1:9"));
        // Presenter mode: the numbers drawn are the real loto's, not a rehearsal.
        settings->setValue(QStringLiteral("presenterMode"), true);
        AppEnvironment::Options options{dataFolder, testRun, std::nullopt};
        // Counts how many times a voice is built, so that a test can tell when it happens and that
        // it happens once.
        options.makeSpeech = [this] {
            ++speechBuilds;
            return std::make_unique<RecordingSpeech>(announcements);
        };
        env = std::make_unique<AppEnvironment>(options, *settings, scheduler, prompts);
        // Attached after the environment is built, so a preference set during start-up is not
        // counted; the counts in the tests begin at 0 from here.
        preferenceChanges = std::make_unique<QSignalSpy>(&env->screens(), &ScreenManager::preferenceChanged);
        return *env;
    }

    // Starts a run and gives back what it printed on standard output.
    std::string startCapturing(bool testRun = false)
    {
        testing::internal::CaptureStdout();
        start(testRun);
        return testing::internal::GetCapturedStdout();
    }

    // With 0 draws the night is saved and left in its welcome phase. With 3, the welcome ends and
    // the numbers 1, 2 and 3 are drawn. The day can be changed for tests that open a second loto.
    GameNight* nightWithDraws(int draws, QDate day = QDate(2027, 3, 20))
    {
        GameNightController& ctl = env->ctl();
        GameNight* night = ctl.createNight(
            QStringLiteral("Loto de printemps"), QStringLiteral("Salle des fêtes"), QDateTime(day, QTime(20, 0)), true);
        ctl.save();
        if (draws > 0) {
            ctl.endWelcome();
            for (int number = 1; number <= draws; ++number) {
                draw(number);
            }
        }
        return night;
    }

    // The run paces its draws: each waits until the previous number shows in the hall and a second has passed.
    void draw(qint64 number)
    {
        scheduler.advance(5000);
        env->ctl().drawNumber(number);
    }

    QByteArray fileHash(const QString& path) const
    {
        QFile file(path);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that must return one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    bool logHolds(const GameNight* night, const QString& label) const
    {
        const auto& log = night->log();
        return std::any_of(log.begin(), log.end(), [&](const LogEntry* entry) { return entry->label() == label; });
    }

    // Reads through a second settings object on the same file. Qt shares the values between such
    // objects in one process, so a value the run has just set is seen even before it is on disk.
    QVariant setting(const QString& key) const { return QSettings(settingsFile, QSettings::IniFormat).value(key); }

    // The order of the members matters: the paths are built from the folder and the log from the
    // scheduler, so these come first. The environment comes after everything it refers to and is
    // therefore destroyed before it.
    TempFolder folder;
    QString dataFolder = folder.filePath(QStringLiteral("Falvane"));
    QString storeFile = dataFolder + QStringLiteral("/Falvane.store");
    QString settingsFile = folder.filePath(QStringLiteral("Ludora.ini"));
    ManualScheduler scheduler;
    ScriptedPrompts prompts;
    AnnouncementLog announcements{scheduler};
    int speechBuilds = 0;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<AppEnvironment> env;
    std::unique_ptr<QSignalSpy> preferenceChanges;
};
} // namespace

TEST_F(AppEnvironmentTest, ANormalStartOpensTheStoreFileAndMarksTheRunOpen)
{
    const std::string printed = startCapturing();
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(QFileInfo::exists(storeFile));
    EXPECT_FALSE(env->degradedStorage());
    EXPECT_TRUE(env->ctl().rehearsalInAdminMode());
    EXPECT_EQ(env->ctl().night(), nullptr);
    EXPECT_FALSE(env->sleepGuard().isHeld()); // no loto: the display may sleep
    EXPECT_EQ(env->screens().preference(), std::nullopt);
    EXPECT_EQ(setting(QStringLiteral("sessionOpen")).toString(), QStringLiteral("true"));
    EXPECT_FALSE(env->interface().unexpectedRestart());
}

TEST_F(AppEnvironmentTest, TheFirstLaunchIsMarkedOnce)
{
    EXPECT_TRUE(start().isFirstLaunch());
    const QVariant marker = setting(QStringLiteral("demoEntryFirstLaunch"));
    EXPECT_TRUE(marker.toDateTime().isValid());
    EXPECT_FALSE(start().isFirstLaunch());
    // The second run must find the mark and leave its date as it was, not write a new one.
    EXPECT_EQ(setting(QStringLiteral("demoEntryFirstLaunch")), marker);
}

TEST_F(AppEnvironmentTest, AnUnreadableStoreIsLeftAsItIsAndTheRunKeepsNothing)
{
    QDir().mkpath(dataFolder);
    QFile garbage(storeFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 8192 bytes of one value are no valid store. The hash taken below lets the test prove that
    // two runs leave the file as it was, byte for byte.
    garbage.write(QByteArray(8192, '\x5a'));
    garbage.close();
    const QByteArray before = fileHash(storeFile);

    const std::string printed = startCapturing();
    // rfind() with position 0 matches at the start only, so this checks that the output begins
    // with the message.
    EXPECT_EQ(printed.rfind("Local store unreadable, falling back to memory: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(storeFile.toStdString()), std::string::npos) << printed;
    EXPECT_TRUE(env->degradedStorage());
    EXPECT_EQ(env->storePath(), storeFile);
    // The run must remain usable without its store: a night is created and three numbers are drawn
    // in memory. The next start finds no night, which shows that nothing was kept.
    nightWithDraws(3);

    start();
    EXPECT_TRUE(env->degradedStorage());
    EXPECT_EQ(env->ctl().night(), nullptr);
    // Ends the run before the file is hashed, so that anything written on closing would be noticed
    // too. The two suffixes below are those of the side files SQLite puts next to a database.
    env.reset();
    EXPECT_EQ(fileHash(storeFile), before);
    EXPECT_FALSE(QFileInfo::exists(storeFile + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(storeFile + QStringLiteral("-shm")));
}

TEST_F(AppEnvironmentTest, ARunThatDidNotEndNormallyResumesALotoWithDraws)
{
    start();
    // The id is copied because the night itself belongs to the first run and is gone after the
    // next start().
    const QUuid id = nightWithDraws(4)->id();
    // No quit: "sessionOpen" stays true, as after a crash.
    start();
    GameNight* night = env->ctl().night();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->id(), id);
    EXPECT_TRUE(logHolds(night, resumeLine));
    EXPECT_TRUE(env->interface().unexpectedRestart());
}

TEST_F(AppEnvironmentTest, ARunThatDidNotEndNormallyBeforeAnyDrawResumesNothing)
{
    start();
    nightWithDraws(0);
    start();
    // The mark was left open here as well, but with no number drawn there is no game to resume:
    // neither the log line nor the message may appear.
    EXPECT_FALSE(logHolds(env->ctl().night(), resumeLine));
    EXPECT_FALSE(env->interface().unexpectedRestart());
    // This is the new run's own mark: each normal start sets it again, whatever it found.
    EXPECT_EQ(setting(QStringLiteral("sessionOpen")).toString(), QStringLiteral("true"));
}

TEST_F(AppEnvironmentTest, ARunAfterANormalEndResumesNothing)
{
    start();
    nightWithDraws(4);
    // Stands in for a normal quit, which clears this mark before the run ends.
    env->defaults().setValue(QStringLiteral("sessionOpen"), false);
    start();
    EXPECT_FALSE(logHolds(env->ctl().night(), resumeLine));
    EXPECT_FALSE(env->interface().unexpectedRestart());
}

TEST_F(AppEnvironmentTest, DataLeftByADevelopmentBuildIsRemoved)
{
    start();
    nightWithDraws(2);
    // The run is ended before the origin is changed, so that the next start finds both a saved
    // night and the development mark.
    env.reset();
    QSettings(settingsFile, QSettings::IniFormat).setValue(QStringLiteral("dataOrigin"), QStringLiteral("development"));

    const std::string printed = startCapturing();
    // An exact match: the removal is the one thing printed, so the store opened afterwards raised
    // no message of its own.
    EXPECT_EQ(printed, "Development data removed: " + dataFolder.toStdString() + "\n");
    EXPECT_EQ(env->ctl().night(), nullptr);
    EXPECT_FALSE(env->degradedStorage());
    // The origin is rewritten in the same start; otherwise the next one would remove the data
    // again.
    EXPECT_EQ(setting(QStringLiteral("dataOrigin")).toString(), QStringLiteral("release"));
}

TEST_F(AppEnvironmentTest, ATestRunKeepsEverythingInMemoryAndLeavesTheSessionMarkAlone)
{
    const std::string printed = startCapturing(true);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(env->isTestRun());
    EXPECT_FALSE(QFileInfo::exists(dataFolder));
    EXPECT_EQ(env->ctl().announcer(), nullptr);
    EXPECT_FALSE(env->degradedStorage());
    // Not valid means that the key was never written. A test run must not set it, or the next
    // normal run would take it for a crash. The first launch mark is written all the same.
    EXPECT_FALSE(setting(QStringLiteral("sessionOpen")).isValid());
    EXPECT_TRUE(setting(QStringLiteral("demoEntryFirstLaunch")).isValid());
}

TEST_F(AppEnvironmentTest, TheDisplayStaysAwakeExactlyWhileALotoIsOpenAndNotClosed)
{
    start(true);
    EXPECT_FALSE(env->sleepGuard().isHeld());
    nightWithDraws(2);
    EXPECT_TRUE(env->sleepGuard().isHeld());
    // Closing the loto lets the display sleep although the night still exists; opening another one
    // must hold it awake again.
    env->ctl().closeNight();
    EXPECT_FALSE(env->sleepGuard().isHeld());
    // The next week's loto.
    nightWithDraws(0, QDate(2027, 3, 27));
    EXPECT_TRUE(env->sleepGuard().isHeld());
}

TEST_F(AppEnvironmentTest, TheHallPreferenceFollowsTheOpenLotoOnlyOnAChange)
{
    start(true);
    GameNight* night = nightWithDraws(0);
    // A new night names no screen, and neither did the preference before it, so nothing has
    // changed and no signal is sent.
    EXPECT_EQ(preferenceChanges->count(), 0);
    night->setPublicScreenName(QStringLiteral("HDMI-1"));
    env->ctl().save();
    // Saved twice on purpose: the second save brings the same name and must not send the signal
    // again, so the count stays at 1. Clearing the name is a real change and makes it 2.
    env->ctl().save();
    EXPECT_EQ(env->screens().preference(), QStringLiteral("HDMI-1"));
    EXPECT_EQ(preferenceChanges->count(), 1);
    night->setPublicScreenName(std::nullopt);
    env->ctl().save();
    EXPECT_EQ(env->screens().preference(), std::nullopt);
    EXPECT_EQ(preferenceChanges->count(), 2);
}

TEST_F(AppEnvironmentTest, ALotoOpenAtStartUpKeepsTheDisplayAwakeBeforeAnyWindow)
{
    start();
    GameNight* night = nightWithDraws(0);
    night->setPublicScreenName(QStringLiteral("Salle"));
    env->ctl().save();
    // Nothing but the environment is built here, with no window and no finishStartUp(), so both
    // effects must come from opening the store.
    start();
    EXPECT_TRUE(env->sleepGuard().isHeld());
    EXPECT_EQ(env->screens().preference(), QStringLiteral("Salle"));
}

TEST_F(AppEnvironmentTest, TheHallHoldFollowsTheUserDefaultAtEveryDraw)
{
    start(true);
    nightWithDraws(1);
    EXPECT_EQ(env->ctl().hallHiddenDrawID(), std::nullopt);
    // The setting is changed in the middle of a run and must count from the next draw: 40 is held
    // back, then 41 is not once it is off again.
    env->defaults().setValue(QStringLiteral("hallRevealsNumberAfterVoice"), true);
    draw(40);
    EXPECT_NE(env->ctl().hallHiddenDrawID(), std::nullopt);
    env->defaults().setValue(QStringLiteral("hallRevealsNumberAfterVoice"), false);
    draw(41);
    EXPECT_EQ(env->ctl().hallHiddenDrawID(), std::nullopt);
}

TEST_F(AppEnvironmentTest, TheVoiceIsBuiltOnlyOnceTheWindowIsShown)
{
    start();
    EXPECT_EQ(speechBuilds, 0);
    // The announcer is there as soon as the run starts; it is the speech behind it that waits for
    // finishStartUp(). Calling that twice must still build one voice.
    ASSERT_NE(env->ctl().announcer(), nullptr);
    env->finishStartUp();
    env->finishStartUp();
    EXPECT_EQ(speechBuilds, 1);
    GameNight* night = nightWithDraws(0);
    // The voice is a choice of each night and has to be turned on before the draw that should be
    // spoken.
    night->setVoiceEnabled(true);
    env->ctl().endWelcome();
    draw(42);
    // Gives the scheduled announcement time to play; the log must then hold exactly one line that
    // says 42.
    scheduler.advance(5000);
    EXPECT_TRUE(announcements.lines.filter(QStringLiteral("say 42")).size() == 1)
        << announcements.lines.join(u'\n').toStdString();

    start(true);
    env->finishStartUp();
    // Still 1, from the run above: a test run builds no voice even when start-up is finished.
    EXPECT_EQ(speechBuilds, 1);
    EXPECT_EQ(env->ctl().announcer(), nullptr);
}

TEST_F(AppEnvironmentTest, TheStepChosenByHandOpensTheNextRun)
{
    start();
    nightWithDraws(0);
    EXPECT_EQ(env->navigator().step(), GameNightStep::prepare);
    env->navigator().show(GameNightStep::night);
    // The step was never saved through the engine, so the new run must have read it from the
    // settings.
    start();
    EXPECT_EQ(env->navigator().step(), GameNightStep::night);
}

TEST_F(AppEnvironmentTest, TheHallSampleIsARunOfItsOwnThatTouchesNothingOfTheRealOne)
{
    start();
    ASSERT_TRUE(env->interface().telemetry());
    // A copy of the queue and the engine's revision are taken before the sample exists, then
    // compared afterwards to show that its night left no trace in the real run.
    const std::vector<TelemetryEvent> queued = env->interface().telemetry()->queue();
    const qint64 revision = env->ctl().revision();
    HallSample* sample = env->hallSamples().obtain();
    ASSERT_TRUE(sample);
    // A second request must give the same sample, not build another.
    EXPECT_EQ(env->hallSamples().obtain(), sample);
    EXPECT_NE(&sample->ctl(), &env->ctl());
    EXPECT_NE(&sample->interface(), &env->interface());
    // The screens are the one part shared with the real run; the engine and the interface are the
    // sample's own.
    EXPECT_EQ(&sample->interface().screens(), &env->screens());
    EXPECT_TRUE(sample->ctl().night());
    EXPECT_EQ(sample->ctl().announcer(), nullptr);
    EXPECT_EQ(sample->interface().telemetry(), nullptr);
    // Its open night neither keeps the display awake nor reaches the statistics or the real engine.
    EXPECT_FALSE(env->sleepGuard().isHeld());
    EXPECT_EQ(env->interface().telemetry()->queue(), queued);
    EXPECT_EQ(env->ctl().revision(), revision);
    EXPECT_EQ(env->ctl().night(), nullptr);
}

TEST_F(AppEnvironmentTest, ATestRunHasNoTelemetryForTheSettings)
{
    start(true);
    EXPECT_EQ(env->interface().telemetry(), nullptr);
}
