#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "hall/GameViewState.h"
#include "hall/HallPreferences.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

// Every number drawn reaches the hall: one per gesture, each shown and chimed before the next. The suite runs
// beside a sound server of its own (tests/support/with-pulse.sh), whose null sink's monitor it records.
namespace
{
struct DrawPaceTest : ::testing::Test
{
    GameNightController& ctl() { return stand.run().environment().ctl(); }
    Interface& ui() { return stand.run().environment().interface(); }

    // The loto started for real, its welcome over, the draw button ready.
    void startPlaying()
    {
        stand.start();
        GameNight* night = playableLoto(ctl());
        night->setSoundEnabled(true);
        night->setVolume(1.0);
        ctl().save();
        stand.run().environment().navigator().show(GameNightStep::play);
        LudoraStand::settle();
        ui().startRealLoto();
        ui().drawNext();
        LudoraStand::waitFor([&] { return !ctl().showsWelcome(); }, QStringLiteral("the game shown"));
        ui().dismissNotice();
        stand.waitForDrawReady();
    }

    qint64 draws() { return static_cast<qint64>(ctl().currentGame()->sortedDraws().size()); }

    // The number the hall's game view shows as the last one.
    std::optional<qint64> hallLastNumber()
    {
        const GameViewState game =
            GameViewState::of(ctl(), HallPreferences::of(stand.run().environment().defaults()), nullptr);
        return game.last ? std::optional<qint64>(game.last->value) : std::nullopt;
    }

    LudoraStand stand;
};

// The bursts of sound in 16-bit mono samples: each from its first loud sample to the last one before a silence.
std::vector<std::pair<qsizetype, qsizetype>> bursts(const QByteArray& raw, int rate)
{
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const qsizetype count = raw.size() / 2;
    const qsizetype silence = rate / 10;
    constexpr int loud = 328; // 1 % of full scale
    std::vector<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(samples[i]) < loud) {
            continue;
        }
        if (found.empty() || i - found.back().second > silence) {
            found.emplace_back(i, i);
        }
        found.back().second = i;
    }
    return found;
}
} // namespace

// Two clicks 150 ms apart on « Tirer un numéro » draw one number; the button waits until the hall shows it
// (its hold after the voice over) and 1 s has passed, then draws the next.
TEST_F(DrawPaceTest, ADoubleClickDrawsOneNumberThatTheHallShowsBeforeTheNext)
{
    startPlaying();
    stand.run().environment().defaults().setValue(QStringLiteral("hallRevealsNumberAfterVoice"), true);
    auto& button = stand.find<QAbstractButton>(QStringLiteral("drawButton"));
    ASSERT_TRUE(button.isEnabled());

    QTest::mouseClick(&button, Qt::LeftButton);
    QElapsedTimer sinceDraw;
    sinceDraw.start();
    QTest::qWait(150);
    QTest::mouseClick(&button, Qt::LeftButton);
    LudoraStand::settle(300);
    ASSERT_EQ(draws(), 1) << "a double click draws one number";
    const qint64 first = ctl().lastDraw()->value();
    EXPECT_FALSE(button.isEnabled()) << "the button waits while the hall holds the number";
    saveScreenRender(stand.run().adminWindow(), QStringLiteral("play"), QStringLiteral("app-draw-waiting"));
    EXPECT_NE(hallLastNumber(), first);
    LudoraStand::press(Qt::Key_Space);
    EXPECT_EQ(draws(), 1) << "Space waits too";

    LudoraStand::waitFor([&] { return hallLastNumber() == first; }, QStringLiteral("the number in the hall"));
    LudoraStand::waitFor([&] { return button.isEnabled(); }, QStringLiteral("the button ready"));
    EXPECT_GE(sinceDraw.elapsed(), 1000);
    QTest::mouseClick(&button, Qt::LeftButton);
    LudoraStand::settle();
    EXPECT_EQ(draws(), 2);
}

// Ten numbers, one of them by a double press of Space, with the loto's sound at full volume: the null sink's
// monitor hears ten whole chimes, none cut and none clipping (peaks at −3 dBFS at most).
TEST_F(DrawPaceTest, EveryDrawPlaysItsWholeChimeOnTheSoundServer)
{
    startPlaying();
    TempFolder folder;
    const QString recording = folder.path() + QStringLiteral("/monitor.raw");
    constexpr int rate = 44100;
    const QStringList format{QStringLiteral("--format=s16le"),
                             QStringLiteral("--rate=%1").arg(rate),
                             QStringLiteral("--channels=1"),
                             QStringLiteral("--latency-msec=20")};
    // Silence played all along keeps the sink running: an idle null sink gives its monitor nothing, and the
    // recording would lose the time between chimes.
    QProcess silence;
    silence.setStandardInputFile(QStringLiteral("/dev/zero"));
    silence.start(
        QStringLiteral("pacat"),
        QStringList{
            QStringLiteral("--playback"), QStringLiteral("--raw"), QStringLiteral("-d"), QStringLiteral("nullsink")} +
            format);
    QProcess recorder;
    recorder.setStandardOutputFile(recording);
    recorder.start(QStringLiteral("parec"),
                   QStringList{QStringLiteral("--raw"), QStringLiteral("-d"), QStringLiteral("nullsink.monitor")} +
                       format);
    ASSERT_TRUE(silence.waitForStarted(LudoraStand::patience));
    ASSERT_TRUE(recorder.waitForStarted(LudoraStand::patience));
    // The recording has begun once its file grows.
    LudoraStand::waitFor([&] { return QFileInfo(recording).size() > rate; }, QStringLiteral("the recording"));

    for (int draw = 1; draw <= 10; ++draw) {
        stand.waitForDrawReady();
        LudoraStand::press(Qt::Key_Space);
        if (draw == 5) {
            QTest::qWait(150);
            LudoraStand::press(Qt::Key_Space);
        }
        LudoraStand::waitFor([&] { return draws() == draw; }, QStringLiteral("a drawn number"));
        // A draw every 1.2 s: the chimes, 0.9 s long, stand apart in the recording.
        LudoraStand::settle(1200);
    }
    EXPECT_EQ(draws(), 10);
    LudoraStand::settle(500);
    recorder.terminate();
    ASSERT_TRUE(recorder.waitForFinished(LudoraStand::patience));
    silence.terminate();
    ASSERT_TRUE(silence.waitForFinished(LudoraStand::patience));

    QFile file(recording);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::vector<std::pair<qsizetype, qsizetype>> chimes = bursts(file.readAll(), rate);
    std::string heard;
    for (const auto& [start, end] : chimes) {
        heard +=
            std::to_string(start * 1000 / rate) + " ms for " + std::to_string((end - start) * 1000 / rate) + " ms\n";
    }
    ASSERT_EQ(chimes.size(), 10u) << heard;
    for (const auto& [start, end] : chimes) {
        // The chime lasts 0.9 s; its fade reaches 1 % of full scale a little before its end.
        EXPECT_GE(end - start, rate * 7 / 10) << "a chime cut short at " << start;
    }

    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {QStringLiteral("-t"),
               QStringLiteral("raw"),
               QStringLiteral("-r"),
               QString::number(rate),
               QStringLiteral("-e"),
               QStringLiteral("signed"),
               QStringLiteral("-b"),
               QStringLiteral("16"),
               QStringLiteral("-c"),
               QStringLiteral("1"),
               recording,
               QStringLiteral("-n"),
               QStringLiteral("stat")});
    ASSERT_TRUE(sox.waitForFinished(LudoraStand::patience));
    const QString stat = QString::fromUtf8(sox.readAllStandardError());
    const auto amplitude = [&](const QString& name) {
        const QRegularExpressionMatch match =
            QRegularExpression(name + QStringLiteral(R"(\s+amplitude:\s+(-?[0-9.]+))")).match(stat);
        return match.hasMatch() ? std::abs(match.captured(1).toDouble()) : 1.0;
    };
    EXPECT_LE(amplitude(QStringLiteral("Maximum")), 0.71) << stat.toStdString();
    EXPECT_LE(amplitude(QStringLiteral("Minimum")), 0.71) << stat.toStdString();
    EXPECT_GT(amplitude(QStringLiteral("Maximum")), 0.5) << "the chimes at full volume";
}
