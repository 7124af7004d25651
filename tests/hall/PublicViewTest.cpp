/*
 * Plays lotos on the real engine and checks what the hall screen makes of each state. The static
 * functions content, theme and accessibilityText work from the engine alone, so most tests compare
 * their results without a widget. The widget is built on the first call of view() and then follows
 * the engine, so a test chooses by that call whether the view sees a change happen or starts after
 * it. Engine delays run on a manual scheduler that tests advance by hand, while the win card's
 * animation runs in real time.
 */
#include "hall/PublicView.h"

#include "engine/GameNightController.h"
#include "hall/GameView.h"
#include "hall/HallContentArea.h"
#include "hall/HallScale.h"
#include "hall/HallTheme.h"
#include "hall/HallWindow.h"
#include "hall/ScreenManager.h"
#include "hall/WaitingView.h"
#include "hall/WinOverlay.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "ManualScheduler.h"
#include "PlayHelpers.h"

// GoogleTest finds this by argument-dependent lookup to print a QString in a failure message.
// QString lives in the global namespace, so the function has to stay there too, outside the
// unnamed namespace below.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

namespace
{
// The real engine over a temporary store file and a hall screen of 1920 × 1080 without animations, its
// clocks 12 min 05 s before the loto's start.
class PublicViewTest : public ::testing::Test
{
protected:
    // Fixes the local time zone so that times shown do not depend on the machine; tzset makes the
    // C library read the changed variable. The fixture's members already exist at this point, but
    // the view is built later and starts in this zone.
    void SetUp() override
    {
        qputenv("TZ", "Europe/Paris");
        tzset();
    }

    // Builds the view once, on first use, and handles pending events on every call, so that work
    // queued by engine changes is done before the caller looks at or grabs the view. The time
    // source is a constant, so a countdown stands still at 725 s.
    PublicView& view()
    {
        if (!m_view) {
            m_view = std::make_unique<PublicView>(h.engine(), defaults, nullptr, nullptr, true);
            m_view->setAnimated(false);
            m_view->setTimeSource([] { return start.addSecs(-(12 * 60 + 5)); });
            m_view->resize(1920, 1080);
        }
        QCoreApplication::processEvents();
        return *m_view;
    }
    // The hall's renders come from the hall window's own test; here the paint runs under the sanitizers.
    void paint() { view().grab(); }

    // A loto of `games` classic games with prizes, its partners with logos, its welcome screen ended.
    GameNight* playedNight(int games, int partners = 0)
    {
        // Needs at least one game, because the first one receives prizes below, and each game that
        // receives prizes needs three goals.
        GameNight* night = h.makeNight(games);
        // Partners are added with the preparation unlocked; the earlier state is put back
        // afterwards so that the test goes on under the engine's usual lock.
        const bool locked = h.engine().preparationLocked();
        h.engine().setPreparationLocked(false);
        for (int i = 1; i <= partners; ++i) {
            // The remainder stays between 0 and 11, which keeps the colour between Qt::red and
            // Qt::darkYellow and short of Qt::transparent, the next value. The widths differ too:
            // partner 1 gets a logo 240 wide, partner 7 one of 480.
            const Qt::GlobalColor colour = Qt::GlobalColor(Qt::red + i % 12);
            h.engine().addSponsor(QStringLiteral("Partenaire %1").arg(i),
                                  Sponsor::Role::sponsor,
                                  encoded(filledImage(QSize(200 + 40 * i, 120), colour), "PNG"));
        }
        h.engine().setPreparationLocked(locked);
        h.engine().endWelcome();
        night->setVoiceEnabled(false);
        const std::vector<Target*> targets = night->sortedGames().front()->sortedTargets();
        // A line break separates two prizes within one lot; the accessible sentence joins them
        // with a middle dot, as in « Bouteille de cidre · Panier garni ».
        h.engine().addPrize(targets[0], QStringLiteral("Bouteille de cidre\nPanier garni"), false);
        h.engine().addPrize(targets[1], QStringLiteral("Bon d’achat de 30 €"), false);
        h.engine().addPrize(targets[2], QStringLiteral("Téléviseur"), false);
        // The second goal of the second game stays without a prize, so the screens announcing that
        // game also meet a goal with nothing to win.
        if (games > 1) {
            const std::vector<Target*> second = night->sortedGames()[1]->sortedTargets();
            h.engine().addPrize(second[0], QStringLiteral("Jambon sec"), false);
            h.engine().addPrize(second[2], QStringLiteral("Vélo électrique\nCasque"), false);
        }
        return night;
    }
    // Plays every goal of the current game out without a winner.
    void finishCurrentGame()
    {
        drawRun(h, 1, 15);
        // One closing for each of the three goals; after the third the phase is over, not won, as
        // no winner was entered.
        for (int goal = 0; goal < 3; ++goal) {
            h.engine().closeTarget(true);
        }
    }

    // Given in UTC, so it is 21:00 on the Paris clock in December. makeNight plans its loto for
    // this same moment.
    static inline const QDateTime start = QDateTime(QDate(2026, 12, 19), QTime(20, 0), Qt::UTC);
    // The order of these members matters: defaults is built from settings, and the view, declared
    // last, is destroyed first, while the engine and the defaults it was given still exist.
    EngineHarness h{EngineHarness::StoreKind::file};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    std::unique_ptr<PublicView> m_view;
};

TEST_F(PublicViewTest, WithoutALotoWaitsInTheDarkTheme)
{
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.screen, PublicView::Screen::waiting);
    EXPECT_EQ(content.waiting.title, QStringLiteral("Loto"));
    EXPECT_EQ(content.waiting.subtitle, QStringLiteral("Le loto va bientôt commencer"));
    EXPECT_FALSE(content.waiting.showsClock);
    EXPECT_EQ(content.waiting.startsAt, std::nullopt);
    // Themes are compared by address: dark() and light() each hand out one shared object, so equal
    // pointers mean the same theme.
    EXPECT_EQ(&PublicView::theme(h.engine()), &HallTheme::dark());
    EXPECT_EQ(PublicView::accessibilityText(h.engine()), QStringLiteral("Écran de la salle, en attente d’une soirée"));
    paint();
}

TEST_F(PublicViewTest, TheWelcomeScreenCountsDownToTheStart)
{
    // The welcome screen is not ended here, unlike in playedNight, so the loto still waits and its
    // start time is passed on for the countdown.
    h.makeNight(2);
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.screen, PublicView::Screen::waiting);
    EXPECT_EQ(content.waiting.title, QStringLiteral("Loto d’hiver"));
    EXPECT_EQ(content.waiting.startsAt, start);
    EXPECT_FALSE(content.waiting.showsClock);
    paint();
}

TEST_F(PublicViewTest, AClosedLotoThanksWithTheClockAndTheCredit)
{
    playedNight(1);
    drawByHand(h, {5});
    h.engine().closeNight();
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.screen, PublicView::Screen::waiting);
    EXPECT_EQ(content.waiting.subtitle, QStringLiteral("Merci à tous et à bientôt !"));
    EXPECT_TRUE(content.waiting.showsClock);
    EXPECT_TRUE(content.waiting.showsCredit);
    // Without a start time there is nothing left to count down to, and the clock takes that place.
    EXPECT_EQ(content.waiting.startsAt, std::nullopt);
    paint();
}

TEST_F(PublicViewTest, BeforeTheFirstNumberShowsTheGameWithItsPrizes)
{
    playedNight(2);
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.screen, PublicView::Screen::upcoming);
    EXPECT_EQ(content.upcoming.title, QStringLiteral("PARTIE 1"));
    EXPECT_EQ(content.upcoming.message, QStringLiteral("En attente du premier numéro"));
    EXPECT_EQ(content.upcoming.game, h.engine().currentGame());
    EXPECT_EQ(PublicView::accessibilityText(h.engine()),
              QStringLiteral(
                  "Loto d’hiver, Partie 1 · jeu 1, tirage 1 ligne, à jouer, lot : Lot 1 : Bouteille de cidre · Panier "
                  "garni"));
    paint();
}

TEST_F(PublicViewTest, AGameTakenOutOfTheProgramIsNeverPaintedAgain)
{
    playedNight(2);
    // The view has to exist and show the game before the removal. Built afterwards, it could not
    // be holding a pointer to the deleted game, and the test would prove nothing.
    EXPECT_EQ(view().shownScreen(), PublicView::Screen::upcoming);
    h.engine().removeGame(h.engine().currentGame());
    // Under AddressSanitizer: painting must not reach the deleted game.
    view().grab();
    // Two games were planned, so one is left to become the current game and take over the screen.
    EXPECT_EQ(PublicView::content(h.engine()).upcoming.game, h.engine().currentGame());
}

TEST_F(PublicViewTest, TheLightThemeOnlyForALightLoto)
{
    GameNight* night = playedNight(2);
    night->setPublicThemeRaw(QStringLiteral("light"));
    h.engine().save();
    EXPECT_EQ(&PublicView::theme(h.engine()), &HallTheme::light());
    paint();
    // A stored theme name that is not known falls back to the dark theme instead of keeping the
    // light one shown just before.
    night->setPublicThemeRaw(QStringLiteral("sepia"));
    EXPECT_EQ(&PublicView::theme(h.engine()), &HallTheme::dark());
}

TEST_F(PublicViewTest, PlayShowsTheGameAndItsAccessibleSentence)
{
    playedNight(2);
    drawByHand(h, {12, 47});
    EXPECT_EQ(PublicView::content(h.engine()).screen, PublicView::Screen::game);
    // content() says what should be shown and shownScreen() what the widget did show; checking
    // both proves that the view followed the engine. The sentence below ends with 47, the later of
    // the two numbers.
    EXPECT_EQ(view().shownScreen(), PublicView::Screen::game);
    EXPECT_EQ(
        view().accessibleName(),
        QStringLiteral("Loto d’hiver, Partie 1 · jeu 1, tirage 1 ligne, en cours, lot : Lot 1 : Bouteille de cidre · "
                       "Panier garni, dernier numéro 47"));
}

TEST_F(PublicViewTest, AWinThatIsNotTheLastKeepsTheGameUnderTheCard)
{
    playedNight(2);
    drawRun(h, 1, 5);
    // The same goal passes through two states of the sentence: « vérification » while a claim is
    // open, then « gagnée » once a winner is validated. The first claim is abandoned in between so
    // that the winner starts from ordinary play.
    h.engine().startClaim();
    EXPECT_TRUE(PublicView::accessibilityText(h.engine()).contains(QStringLiteral(", tirage 1 ligne, vérification, ")));
    h.engine().abandonVerification();
    validateWinner(h, QStringLiteral("Léa"));
    EXPECT_TRUE(PublicView::accessibilityText(h.engine()).contains(QStringLiteral(", tirage 1 ligne, gagnée, ")));
    // The first of three goals is won, so two remain to be played and the game stays on screen.
    EXPECT_FALSE(PublicView::isBetweenGames(h.engine()));
    EXPECT_EQ(PublicView::content(h.engine()).screen, PublicView::Screen::game);
    paint();
}

TEST_F(PublicViewTest, TheWinCardGrowsInAndFadesOut)
{
    playedNight(2);
    drawRun(h, 1, 5);
    QWidget window;
    // Declared after its parent window, so it is destroyed first and the parent does not try to
    // delete an object on the stack. The window must be shown, since a child of a hidden parent
    // does not count as visible.
    WinOverlay overlay(h.engine(), &window);
    overlay.resize(1766, 994);
    window.show();
    validateWinner(h, QStringLiteral("Léa"));
    EXPECT_TRUE(overlay.isVisible());
    // Read straight after the win, before the event loop has run the growing animation to its end.
    // The waits below let real time pass for it.
    EXPECT_LT(overlay.presence(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return overlay.presence() == 1; }, 1000));
    // The 7 s of display belong to the manual scheduler and pass at once. The card is still
    // visible then because its fade, which runs in real time, is just starting.
    h.scheduler().advance(7000);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay.isVisible(); }, 1000));
    EXPECT_EQ(overlay.presence(), 0);
}

TEST_F(PublicViewTest, BetweenGamesAnnouncesTheNextGame)
{
    playedNight(2);
    finishCurrentGame();
    ASSERT_EQ(h.engine().playPhase(), PlayPhase::over);
    EXPECT_TRUE(PublicView::isBetweenGames(h.engine()));
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.screen, PublicView::Screen::upcoming);
    EXPECT_EQ(content.upcoming.title, QStringLiteral("PARTIE 2"));
    EXPECT_EQ(content.upcoming.message, QStringLiteral("Prochaine partie — partie 1 · jeu 1 terminée"));
    // While the finished game is still the current one, the screen already takes its title and
    // prizes from the next.
    EXPECT_EQ(content.upcoming.game, h.engine().nextGame());
    paint();
}

TEST_F(PublicViewTest, AfterTheLastGameSaysItWasTheLast)
{
    playedNight(1);
    drawRun(h, 1, 15);
    // Two goals are closed without a winner and the third is won after more numbers, so the game
    // ends as won. finishCurrentGame would end it as over, without a win card.
    h.engine().closeTarget(true);
    h.engine().closeTarget(true);
    drawRun(h, 16, 15);
    validateWinner(h, QStringLiteral("Marc"));
    ASSERT_EQ(h.engine().playPhase(), PlayPhase::won);
    EXPECT_TRUE(PublicView::isBetweenGames(h.engine()));
    const PublicView::Content content = PublicView::content(h.engine());
    EXPECT_EQ(content.upcoming.title, QStringLiteral("PARTIE 1 TERMINÉE"));
    EXPECT_EQ(content.upcoming.message, QStringLiteral("C’était la dernière partie du loto"));
    // There is no next game to point to, so a reader of this content must accept a null game.
    EXPECT_EQ(content.upcoming.game, nullptr);
    // Once the win card's 7 s are over.
    h.scheduler().advance(7000);
    ASSERT_FALSE(h.engine().winAnnouncement());
    paint();
}

TEST_F(PublicViewTest, TheIntermissionShowsWhatComesNextAndThePartners)
{
    playedNight(2, 7);
    // The first break falls in the middle of a game and keeps the last number in the sentence; the
    // second, after the game has ended, is the one painted.
    drawByHand(h, {33});
    h.engine().toggleIntermission();
    EXPECT_EQ(PublicView::content(h.engine()).screen, PublicView::Screen::intermission);
    EXPECT_TRUE(PublicView::accessibilityText(h.engine()).endsWith(QStringLiteral(", dernier numéro 33, entracte")));
    // Ends the first break, so that play can go on and the later toggle starts a new one.
    h.engine().toggleIntermission();

    finishCurrentGame();
    h.engine().toggleIntermission();
    // The start exists because a break has just been opened. Counting from the engine's own time
    // makes the view show a break of exactly 45 s, whatever the engine's clock says.
    const QDateTime started = *h.engine().intermissionStart();
    view().setTimeSource([started] { return started.addSecs(45); });
    paint();
}

TEST_F(PublicViewTest, TheContentAreaIsNinetyTwoHundredthsOfTheWindow)
{
    // 0.92 × 1920 = 1766.4 and 0.92 × 1080 = 993.6; half of what remains gives the margins of 76.8
    // and 43.2. The unit of 1.104 is 993.6 / 900.
    const QRectF area = PublicView::contentArea({1920, 1080});
    EXPECT_DOUBLE_EQ(area.width(), 1766.4);
    EXPECT_DOUBLE_EQ(area.height(), 993.6);
    EXPECT_DOUBLE_EQ(area.top(), 43.2);
    EXPECT_DOUBLE_EQ(area.left(), 76.8);
    EXPECT_NEAR(hallUnit(area.size()), 1.104, 1e-12);

    // Its views lie on whole pixels, rounded out, and lay out at the exact area.
    playedNight(1);
    paint();
    const GameView* game = view().findChild<GameView*>();
    ASSERT_NE(game, nullptr);
    // The left edge 76.8 goes down to 76 and the right edge 1843.2 up to 1844, hence a width of
    // 1768; 43.2 and 1036.8 become 43 and 1037, hence a height of 994. Laying out from these whole
    // pixels would shift the unit, so the exact area is read separately.
    EXPECT_EQ(game->geometry(), QRect(76, 43, 1768, 994));
    const QSizeF laidOut = HallContentArea::of(*game);
    EXPECT_DOUBLE_EQ(laidOut.width(), 1766.4);
    EXPECT_DOUBLE_EQ(laidOut.height(), 993.6);
    EXPECT_NEAR(hallUnit(laidOut), 1.104, 1e-12);
}

TEST_F(PublicViewTest, OnlyTheHallWindowRegistersWithTheScreenManager)
{
    ManualScheduler scheduler;
    ScreenManager screens(scheduler);
    // The preview is given the screen manager as well, so it is not a missing pointer that keeps
    // it from registering.
    PublicView preview(h.engine(), defaults, nullptr, &screens, true);
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(screens.publicWindow(), nullptr);

    HallWindow window(h.engine(), defaults, nullptr, screens);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Écran de la salle"));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(screens.publicWindow(), &window);
    EXPECT_TRUE(screens.publicWindowOpen());
}
} // namespace
