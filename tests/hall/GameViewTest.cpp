/*
 * Checks the hall's screen from the engine's state to the painted pixels. A test acts on the
 * engine, the night or the preferences, reads a GameViewState, gives it with a size to the layout
 * functions and compares rectangles and texts; some tests then paint into an image and sample its
 * colours. States and layouts are taken at one moment, so they are taken again after a change. The
 * layout of a single panel starts at that panel's own corner and has to be moved by the panel's
 * position before it matches the whole image. Holds end when a test advances the harness's
 * scheduler.
 */
#include "hall/CardCheckDisplay.h"
#include "hall/GameViewLayout.h"
#include "hall/HallPaint.h"
#include "hall/HallTheme.h"
#include "hall/LastNumberPanel.h"
#include "hall/TargetBanner.h"
#include "hall/WinView.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSettings>
#include <QTimer>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include "HallFixture.h"
#include "PlayHelpers.h"

namespace
{
// Counts the paints a widget receives.
class PaintCounter final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // The base class returns false, so the event goes on to the widget and the paint still
        // happens.
        return QObject::eventFilter(watched, event);
    }
};

// Handling one event can post another, such as an update that leads to a paint, so one pass may
// not be enough.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Samples a tenth of the way in from the left at mid height, to meet the row's background rather
// than its text or its rounded corners.
QColor pixelIn(const QImage& image, const QRectF& rect)
{
    return image.pixelColor(QPointF(rect.left() + 0.1 * rect.width(), rect.center().y()).toPoint());
}

// All four parts are checked, since a division by an empty size can spoil one of them and leave
// the others sound.
bool isFinite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}
} // namespace

TEST(GameView, TwoColumnsSplitTheAreaAsDesigned)
{
    GameViewState state;
    state.nightOpen = true;
    state.grid = true;
    state.recent = true;
    state.label = true;
    state.mainPanel = GameViewState::MainPanel::prizes;
    state.prizesPanel = LargeTargetPrizesState{};
    state.showsOtherTargets = true;
    const GameViewLayout layout = layoutGameView(state, {1920, 1080});
    // The unit the design's measures are multiplied by: 1 at 1600 × 900, as the one-column test
    // shows, and 1080 / 900 = 1.2 here.
    const double u = 1.2;
    ASSERT_TRUE(layout.twoColumns);
    EXPECT_DOUBLE_EQ(layout.gap, 24 * u);
    // The gap of 28.8 comes off before the split: 0.42 × 1891.2 = 794.304.
    const double left = 0.42 * (1920 - 24 * u);
    EXPECT_NEAR(layout.lastNumber.width(), left, 1e-9);
    // Half of the gap comes off the panel's 74 % share: 799.2 - 14.4 = 784.8.
    EXPECT_NEAR(layout.lastNumber.height(), 0.74 * 1080 - 12 * u, 1e-9);
    ASSERT_TRUE(layout.previous);
    EXPECT_NEAR(layout.previous->bottom(), 1080, 1e-9);
    // These are optional pieces, dereferenced below, so the test has to stop here if one is
    // absent.
    ASSERT_TRUE(layout.header && layout.chip && layout.mainPanel && layout.otherTargets && layout.grid);
    EXPECT_NEAR(layout.header->left(), left + 24 * u, 1e-9);
    EXPECT_NEAR(layout.header->height(), 96 * u, 1e-9);
    EXPECT_NEAR(layout.grid->width(), 1920 - left - 24 * u, 1e-9);
    EXPECT_NEAR(layout.grid->height(), 0.42 * 1080, 1e-9);
    EXPECT_NEAR(layout.grid->bottom(), 1080, 1e-9);
    EXPECT_NEAR(layout.otherTargets->height(), 92 * u, 1e-9);
    // Pieces stacked in the right column stand 16.8u apart, closer than the 24u between the
    // columns.
    EXPECT_NEAR(layout.otherTargets->bottom() + 16.8 * u, layout.grid->top(), 1e-9);
    EXPECT_NEAR(layout.mainPanel->top(), layout.header->bottom() + 16.8 * u, 1e-9);
    // Held from above and below, the main panel gets the height the other pieces leave. Its bottom
    // is 1080 - 453.6 - 20.16 - 110.4 - 20.16 = 475.68.
    EXPECT_NEAR(layout.mainPanel->bottom() + 16.8 * u, layout.otherTargets->top(), 1e-9);
    EXPECT_DOUBLE_EQ(layout.prizesUnit, u);
    EXPECT_LE(layout.chip->right(), layout.banner.left());
    EXPECT_TRUE(layout.titled);

    // Without the grid the prizes grow to 1.3u and the other goals to 130u.
    state.grid = false;
    const GameViewLayout noGrid = layoutGameView(state, {1920, 1080});
    EXPECT_FALSE(noGrid.grid);
    EXPECT_DOUBLE_EQ(noGrid.prizesUnit, 1.3 * u);
    EXPECT_NEAR(noGrid.otherTargets->height(), 130 * u, 1e-9);
    // The other goals take over the grid's place at the bottom edge.
    EXPECT_NEAR(noGrid.otherTargets->bottom(), 1080, 1e-9);

    // Without a main panel the right column's content is centred.
    state.mainPanel = GameViewState::MainPanel::none;
    // The same state is reused, so the other goals go and the grid comes back: only the header row
    // and the grid remain to be centred.
    state.showsOtherTargets = false;
    state.grid = true;
    const GameViewLayout centred = layoutGameView(state, {1920, 1080});
    EXPECT_FALSE(centred.mainPanel);
    // As much room above the header as below the grid.
    EXPECT_NEAR(centred.header->top(), 1080 - centred.grid->bottom(), 1e-9);
}

TEST(GameView, OneColumnWithOrWithoutTheHeader)
{
    GameViewState state;
    state.nightOpen = true;
    // Without the prizes, and with the grid left as the state starts, nothing calls for a right
    // column.
    state.prizes = false;
    state.recent = true;
    const GameViewLayout bare = layoutGameView(state, {1600, 900});
    EXPECT_FALSE(bare.twoColumns);
    EXPECT_FALSE(bare.header);
    EXPECT_FALSE(bare.titled);
    EXPECT_NEAR(bare.lastNumber.width(), 1600, 1e-9);
    // The unit is 1 at this size: 666 - 12 = 654.
    EXPECT_NEAR(bare.lastNumber.height(), 0.74 * 900 - 12, 1e-9);
    EXPECT_NEAR(bare.previous->bottom(), 900, 1e-9);

    state.label = true;
    state.recent = false;
    const GameViewLayout labelled = layoutGameView(state, {1600, 900});
    ASSERT_TRUE(labelled.header && labelled.chip);
    EXPECT_NEAR(labelled.header->height(), 96, 1e-9);
    EXPECT_TRUE(labelled.titled);
    // In one column the header stands above the number, which starts one gap of 24 lower, at 120.
    EXPECT_NEAR(labelled.lastNumber.top(), 96 + 24, 1e-9);
    // Without the strip of previous numbers the panel goes down to the bottom edge.
    EXPECT_NEAR(labelled.lastNumber.bottom(), 900, 1e-9);
    EXPECT_FALSE(labelled.previous);

    // Any size, nothing left empty or broken, 0 × 0 included.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(160, 90), QSizeF(-3, 40)}) {
        const GameViewLayout tiny = layoutGameView(state, size);
        EXPECT_TRUE(isFinite(tiny.lastNumber) && isFinite(tiny.banner));
    }
}

TEST(GameView, WithoutALotoTheHeaderNamesNoGameAndTheCardWaits)
{
    EngineHarness h;
    TestSettings settings;
    UserDefaults defaults(settings.settings());
    // The null night means that no loto is open. The state must still be complete enough to lay
    // out and paint.
    const GameViewState state = GameViewState::of(h.engine(), HallPreferences::of(defaults), nullptr);
    EXPECT_FALSE(state.nightOpen);
    EXPECT_TRUE(state.twoColumns());
    EXPECT_EQ(state.hallLabel, QStringLiteral("PARTIE"));
    EXPECT_FALSE(state.banner.kind);
    EXPECT_FALSE(state.last);
    // An assertion, because the next line dereferences the prizes panel.
    ASSERT_EQ(state.mainPanel, GameViewState::MainPanel::prizes);
    EXPECT_TRUE(state.prizesPanel->prizes.empty());
    EXPECT_TRUE(layoutGameView(state, {1920, 1080}).chip);

    GameView view(h.engine(), defaults, nullptr);
    view.setAnimated(false);
    view.resize(1920, 1080);
    EXPECT_FALSE(view.grab().isNull());
}

TEST(GameView, TheHeldNumberShowsNowhereUntilTheHoldEndsWithoutASave)
{
    HallFixture f;
    // The engine takes a function here, not a value; answering true makes it hold a new number
    // back from the hall.
    f.h.engine().setHallRevealPreference([] { return true; });
    drawByHand(f.h, {27});
    // 27 is held as well. Its 3 seconds have to pass first, so that 3 is the only number still
    // hidden below.
    f.h.scheduler().advance(3000);
    drawByHand(f.h, {3});
    ASSERT_TRUE(f.h.engine().hallHiddenDrawID());

    GameViewState held = f.state();
    // The hidden draw is left out everywhere: 27 stays the last number and is not yet moved to the
    // previous ones.
    EXPECT_EQ(held.last->value, 27);
    EXPECT_EQ(held.drawn, (std::set<qint64>{27}));
    EXPECT_TRUE(held.previous.empty());
    QImage image = f.render();
    const HallTheme& theme = HallTheme::dark();
    EXPECT_EQ(f.gridCellColour(image, 27), theme.latestBackground);
    // In the painted grid the held number looks like one that was not drawn.
    EXPECT_EQ(f.gridCellColour(image, 3), theme.background);

    PaintCounter counter;
    f.view->installEventFilter(&counter);
    f.view->show();
    settle();
    // Showing the widget paints it too. Counting from zero keeps only the paints that follow the
    // end of the hold.
    counter.paints = 0;
    // Compared after the hold: an unchanged revision means that the repaint did not depend on a
    // save.
    const qint64 revision = f.h.engine().revision();
    f.h.scheduler().advance(3000);
    settle();
    EXPECT_EQ(f.h.engine().revision(), revision);
    EXPECT_GE(counter.paints, 1);

    const GameViewState shown = f.state();
    EXPECT_EQ(shown.last->value, 3);
    EXPECT_EQ(shown.previous, (std::vector<qint64>{27}));
    image = f.render();
    EXPECT_EQ(f.gridCellColour(image, 3), theme.latestBackground);
    // 27 gives up the colour of the latest number for that of the ones drawn before.
    EXPECT_EQ(f.gridCellColour(image, 27), theme.drawnBackground);
}

TEST(GameView, TheStripShowsTheNumbersBeforeTheLast)
{
    HallFixture f;
    EXPECT_FALSE(f.state().last);
    EXPECT_TRUE(f.state().previous.empty());
    drawByHand(f.h, {12});
    EXPECT_EQ(f.state().last->value, 12);
    EXPECT_TRUE(f.state().previous.empty());
    drawByHand(f.h, {5, 60, 33, 81});
    // Newest first, without the last number itself: 81 is shown large, so the strip starts at 33.
    EXPECT_EQ(f.state().previous, (std::vector<qint64>{33, 60, 5, 12}));
    drawByHand(f.h, {9});
    // The strip holds four numbers: 81 enters at the front and 12, the oldest, drops out.
    EXPECT_EQ(f.state().previous, (std::vector<qint64>{81, 33, 60, 5}));
}

TEST(GameView, AClaimPausesTheDrawAndTheCardCheckGivesItsVerdict)
{
    HallFixture f;
    // Five numbers, as many as one line needs, so a valid card can be declared below.
    drawByHand(f.h, {27, 3, 40, 41, 42});

    f.h.engine().startClaim();
    GameViewState state = f.state();
    EXPECT_TRUE(state.verifying);
    EXPECT_EQ(bannerTone(state.banner), BannerTone::verifying);
    EXPECT_EQ(lastNumberTitle(state.lastNumberPanel(true).frozen), QStringLiteral("DERNIER NUMÉRO · TIRAGE EN PAUSE"));
    ASSERT_EQ(state.mainPanel, GameViewState::MainPanel::verification);
    // The values stay in the order of the draw; sorting them would break this.
    EXPECT_EQ(state.verification->values, (std::vector<qint64>{27, 3, 40, 41, 42}));
    EXPECT_EQ(state.verification->latest, 42);

    // One short of five: the count shows 4/5 and there is no verdict yet.
    for (const qint64 n : {27, 3, 40, 41}) {
        f.h.engine().toggleDeclaredNumber(n);
    }
    state = f.state();
    ASSERT_EQ(state.mainPanel, GameViewState::MainPanel::cardCheck);
    // Only the panel's size goes in, so the rectangles that come out start at the panel's own
    // corner.
    CardCheckLayout check = layoutCardCheck(*state.cardCheck, f.layout().mainPanel->size());
    EXPECT_EQ(check.count.lines, QStringList{QStringLiteral("4/5")});
    EXPECT_FALSE(check.verdict);
    EXPECT_EQ(f.view->accessibleName(), QStringLiteral("Contrôle du carton, 4/5"));

    f.h.engine().toggleDeclaredNumber(42);
    state = f.state();
    check = layoutCardCheck(*state.cardCheck, f.layout().mainPanel->size());
    ASSERT_TRUE(check.verdict);
    EXPECT_EQ(check.verdict->lines, QStringList{QStringLiteral("Quine valide")});
    EXPECT_TRUE(check.verdictOk);
    EXPECT_EQ(f.view->accessibleName(), QStringLiteral("Contrôle du carton, 5/5, Quine valide"));
    QImage rendered = f.render();
    // The verdict's rectangle belongs to the panel and the image to the whole view, hence the move
    // by the panel's top left corner.
    EXPECT_EQ(pixelIn(rendered, check.verdictRect.translated(f.layout().mainPanel->topLeft())),
              HallTheme::dark().drawnBackground);

    // Toggling a declared number withdraws it. Taking 42 out before adding 77 keeps the count at
    // five, so a verdict is still given, this time with a number that was not drawn.
    f.h.engine().toggleDeclaredNumber(42);
    f.h.engine().toggleDeclaredNumber(77);
    state = f.state();
    check = layoutCardCheck(*state.cardCheck, f.layout().mainPanel->size());
    ASSERT_TRUE(check.verdict);
    EXPECT_EQ(check.verdict->lines, QStringList{QStringLiteral("Erreur")});
    EXPECT_FALSE(check.verdictOk);
    EXPECT_EQ(check.cells.back().value, 77);
    EXPECT_FALSE(check.cells.back().drawn);
    rendered = f.render();
    EXPECT_EQ(pixelIn(rendered, check.verdictRect.translated(f.layout().mainPanel->topLeft())),
              HallTheme::dark().missBackground);

    // Without the card check preference the drawn numbers stay.
    f.defaults.setValue(QStringLiteral("cardCheckOn"), false);
    // The preference is read again with each state, so the change shows at once and the declared
    // numbers are kept for when it is set back.
    EXPECT_EQ(f.state().mainPanel, GameViewState::MainPanel::verification);
    f.defaults.setValue(QStringLiteral("cardCheckOn"), true);

    // Puts the valid card back before the win is validated: 77 out, 42 in.
    f.h.engine().toggleDeclaredNumber(77);
    f.h.engine().toggleDeclaredNumber(42);
    // The name and the table go on the claim while it is still in progress; validating it then
    // makes "Léa (table 4)" of them, both in the prizes panel and on the win card.
    Claim* claim = f.night->sortedGames().front()->activeTarget()->claimInProgress();
    claim->setName(QStringLiteral("Léa"));
    claim->setTable(QStringLiteral("4"));
    f.h.engine().validateWin();
    state = f.state();
    EXPECT_EQ(bannerTone(state.banner), BannerTone::won);
    EXPECT_EQ(state.mainPanel, GameViewState::MainPanel::prizes);
    EXPECT_EQ(state.prizesPanel->winners, QStringList{QStringLiteral("Léa (table 4)")});
    // The announcement is optional and dereferenced below for the card's layout.
    ASSERT_TRUE(f.h.engine().winAnnouncement());
    const WinViewLayout card = layoutWinView(*f.h.engine().winAnnouncement(), {1920, 1080});
    EXPECT_EQ(card.winner.lines, QStringList{QStringLiteral("Léa (table 4)")});
    EXPECT_EQ(card.kind.lines, QStringList{QStringLiteral("1 LIGNE")});
    WinView win(f.h.engine());
    QImage image(1920, 1080, QImage::Format_ARGB32);
    // Filled with another colour than the card's, so the sample at the end can only match if the
    // win view painted there.
    image.fill(HallTheme::dark().background);
    QPainter painter(&image);
    win.render(painter, image.size());
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 540), HallTheme::dark().winBackground);
}

TEST(GameView, TheOtherGoalsAndTheOneColumnFollowThePreferencesAndSettings)
{
    HallFixture f;
    drawByHand(f.h, {8, 15, 23});
    EXPECT_TRUE(f.state().otherTargets.empty());
    f.view->show();
    settle();
    // Made after the first paints have settled, so it starts at zero and needs no reset.
    PaintCounter counter;
    f.view->installEventFilter(&counter);
    f.defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
    settle();
    EXPECT_GE(counter.paints, 1);
    const GameViewState state = f.state();
    // The goal being played, one line, is not among the others, so the list starts with two lines.
    ASSERT_EQ(state.otherTargets.size(), 2u);
    EXPECT_EQ(state.otherTargets[0].kindLabel, QStringLiteral("2 lignes"));
    EXPECT_TRUE(f.layout().otherTargets);

    // Written to the INI file, the Boolean reads back the same after a restart.
    QSettings reopened(f.settings.fileName(), QSettings::IniFormat);
    EXPECT_TRUE(HallPreferences::of(UserDefaults(reopened)).showsOtherTargets);

    f.defaults.setValue(QStringLiteral("hallShowsOtherTargets"), false);
    f.night->setShowGridPublicly(false);
    f.night->setShowPrizesPublicly(false);
    f.h.engine().save();
    // With the other goals, the grid and the prizes all switched off, nothing is left for a right
    // column.
    EXPECT_FALSE(f.layout().twoColumns);
}

TEST(GameView, TheCountdownShowsOnlyWhilePlayingWithThePreferenceAndTheAutomaticDraw)
{
    HallFixture f;
    drawByHand(f.h, {8});
    const QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(21, 0), Qt::UTC);
    // A fixed clock, so the view's countdown does not depend on when or how fast the test runs.
    f.view->setTimeSource([now] { return now; });
    // Takes whichever QTimer it finds among the view's children; a second one in the view could
    // make this pick the wrong timer.
    QTimer* ticks = f.view->findChild<QTimer*>();
    ASSERT_TRUE(ticks);

    f.autoDraw.set(true, now.addMSecs(2200));
    // The automatic draw alone is not enough while the preference is off.
    EXPECT_FALSE(f.state().nextDrawAt);
    f.defaults.setValue(QStringLiteral("hallShowsAutoDrawCountdown"), true);
    ASSERT_EQ(f.state().nextDrawAt, now.addMSecs(2200));
    EXPECT_TRUE(ticks->isActive());
    // Two ticks per second, so a displayed second is at most about half a second late.
    EXPECT_EQ(ticks->interval(), 500);
    const LastNumberPanelLayout card = layoutLastNumberPanel(f.state().lastNumberPanel(true), {800, 780}, now);
    ASSERT_TRUE(card.countdown);
    // Started seconds count whole: 2.2 s left reads 3.
    EXPECT_EQ(card.countdown->lines, QStringList{QStringLiteral("Prochain numéro dans 3 s")});
    // The due time comes first and the current time second, so this draw is half a second overdue
    // and reads 0, with no negative count.
    EXPECT_EQ(countdownText(now, now.addMSecs(500)), QStringLiteral("Prochain numéro dans 0 s"));
    EXPECT_EQ(countdownSeconds(now.addMSecs(1000), now), 1);

    // The date is still given, yet switching the draw off is enough to hide the countdown and stop
    // the ticks.
    f.autoDraw.set(false, now.addMSecs(2200));
    EXPECT_FALSE(f.state().nextDrawAt);
    EXPECT_FALSE(ticks->isActive());

    f.autoDraw.set(true, now.addMSecs(2200));
    // With 8 these make five numbers. The claim that follows hides the countdown although the
    // automatic draw stays on.
    drawByHand(f.h, {9, 10, 11, 12});
    f.h.engine().startClaim();
    EXPECT_FALSE(f.state().nextDrawAt);
}

TEST(GameView, ANewNumberAndAVerdictMakeTheirEntranceOnlyWithAnimationsOn)
{
    HallFixture f;
    // Counts the running animations among the view's children at any depth, so the numbers below
    // depend on how many animation objects the view uses.
    const auto running = [&f] {
        int count = 0;
        for (const QVariantAnimation* animation : f.view->findChildren<QVariantAnimation*>()) {
            count += animation->state() == QAbstractAnimation::Running ? 1 : 0;
        }
        return count;
    };
    // Drawn before animations are switched on, so these numbers appear without an entrance.
    drawByHand(f.h, {1, 2, 3, 4});
    QCoreApplication::processEvents();
    EXPECT_EQ(running(), 0);
    f.view->setAnimated(true);
    // A number held back until it is said: the one already shown stays as it is, without entering again.
    f.h.engine().setHallRevealPreference([] { return true; });
    drawByHand(f.h, {6});
    QCoreApplication::processEvents();
    EXPECT_EQ(running(), 0);
    f.h.scheduler().advance(3000);
    QCoreApplication::processEvents();
    // The hold is over and 6 makes its entrance, the only movement.
    EXPECT_EQ(running(), 1);
    // An empty function takes the hold away, so 5 is shown as soon as it is drawn.
    f.h.engine().setHallRevealPreference({});
    drawByHand(f.h, {5});
    QCoreApplication::processEvents();
    // One and not two: the entrance of 5 does not run beside that of 6.
    EXPECT_EQ(running(), 1);
    f.h.engine().startClaim();
    f.h.engine().toggleDeclaredNumber(1);
    EXPECT_EQ(running(), 1); // the first declared number brings the card check in: nothing moves yet
    // With 1 these make five declared numbers, all of them drawn, which brings the verdict.
    for (const qint64 n : {2, 3, 4, 5}) {
        f.h.engine().toggleDeclaredNumber(n);
    }
    EXPECT_EQ(running(), 3); // the grid moving to its new layout, then the verdict row coming in
    // A frame of the move paints.
    EXPECT_FALSE(f.render().isNull());
    // A number withdrawn takes the verdict row away as it came: it shrinks and fades out, still there at first.
    const QRectF verdict = layoutCardCheck(*f.state().cardCheck, f.layout().mainPanel->size())
                               .verdictRect.translated(f.layout().mainPanel->topLeft());
    f.h.engine().toggleDeclaredNumber(5);
    ASSERT_FALSE(f.state().cardCheck->verdict());
    // One row height in from the left edge, so the point is still inside the row when it has begun
    // to shrink.
    EXPECT_NE(f.render().pixelColor(QPointF(verdict.left() + verdict.height(), verdict.center().y()).toPoint()),
              HallTheme::dark().background);
    f.view->setAnimated(false);
    // Switching animations off also ends those under way, without waiting for them.
    EXPECT_EQ(running(), 0);
}

TEST(LastNumberPanel, WaitsForTheFirstNumberAndNamesThePause)
{
    // The third field asks for the title: true here, where one is laid out, and false below, where
    // there is none.
    const LastNumberPanelLayout waiting =
        layoutLastNumberPanel({std::nullopt, false, true, std::nullopt}, {670, 640}, {});
    EXPECT_TRUE(waiting.waiting);
    EXPECT_EQ(waiting.number.lines, (QStringList{QStringLiteral("En attente"), QStringLiteral("du prochain numéro")}));
    EXPECT_EQ(waiting.title->lines, QStringList{QStringLiteral("DERNIER NUMÉRO")});
    EXPECT_DOUBLE_EQ(waiting.scale, 1);

    const LastNumberPanelLayout number = layoutLastNumberPanel(
        {LastNumberPanelState::Shown{QUuid::createUuid(), 88}, true, false, std::nullopt}, {670, 640}, {});
    EXPECT_FALSE(number.title);
    EXPECT_EQ(number.number.lines, QStringList{QStringLiteral("88")});
    // The digits are sized from the panel's width: 0.62 × 670 = 415.4.
    EXPECT_NEAR(number.number.size, 0.62 * 670, 1e-9);
}

TEST(GameView, ACrowdedGameStaysInsideItsPiecesAtAnySize)
{
    HallFixture f;
    const std::vector<Target*> targets = f.night->sortedGames().front()->sortedTargets();
    // Six long prizes on the goal being played. With the four rows and "+ 3 autres lots" checked
    // below they make seven in all, so the fixture's game brings one of its own.
    for (int i = 0; i < 6; ++i) {
        f.h.engine().addPrize(targets[0],
                              QStringLiteral("Panier garni de produits régionaux\nBouteille de cidre fermier\nBon "
                                             "d’achat de 50 € chez Boulangerie Martin"),
                              false);
    }
    f.h.engine().addPrize(
        targets[1], QStringLiteral("Coffret de trois bouteilles de vin de la cave coopérative"), false);
    drawByHand(f.h, {88, 17, 64, 5, 90, 31});
    f.defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);

    const GameViewState state = f.state();
    // The same state at three sizes: full, a quarter of it each way, and empty.
    for (const QSizeF size : {QSizeF(1920, 1080), QSizeF(480, 270), QSizeF(0, 0)}) {
        const GameViewLayout layout = layoutGameView(state, size);
        const LargeTargetPrizesLayout prizes =
            layoutLargeTargetPrizes(*state.prizesPanel, layout.prizesUnit, layout.mainPanel->size());
        EXPECT_LE(prizes.card.bottom(), layout.mainPanel->height() + 1e-9);
        // An empty size has no room to check rows in; the values must only stay finite.
        if (size.isEmpty()) {
            EXPECT_TRUE(isFinite(prizes.card) && isFinite(prizes.moreRect));
            continue;
        }
        // Short of room the card still shows four rows, smaller, and counts the others in its last line.
        ASSERT_TRUE(prizes.more);
        ASSERT_EQ(prizes.rows.size(), 4u);
        EXPECT_EQ(prizes.more->lines, QStringList{QStringLiteral("+ 3 autres lots")});
        // Each row has to end at or above the start of the next, so no two overlap. It starts at 1
        // because the first row has none before it.
        for (std::size_t i = 1; i < prizes.rows.size(); ++i) {
            EXPECT_LE(prizes.rowOrigins[i - 1].y() + prizes.rows[i - 1].height, prizes.rowOrigins[i].y());
        }
        EXPECT_LE(prizes.moreRect.bottom(), prizes.card.bottom() + 1e-9);
        for (std::size_t i = 0; i < prizes.rows.size(); ++i) {
            EXPECT_LE(prizes.rows[i].content.width, prizes.card.width());
        }
        QImage image(size.toSize(), QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), HallTheme::dark().background);
        // The pixels are not compared: this goes through the painting code with the crowded
        // layout, at the small size too.
        paintGameView(painter, state, layout, HallTheme::dark(), {}, {});
        painter.end();
    }
}

namespace
{
// Paints into a new image with the same fill, format and hints on each call, so two results differ
// only by what the given function painted.
QImage paintedAt(const QSize& size, const std::function<void(QPainter&)>& paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta); // shows through wherever the view would leave a pixel unpainted
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paint(painter);
    return image;
}

// Pixels whose channels differ by more than antialiasing at another sixteenth of a pixel could explain.
int clearlyDifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    // The bounds come from the first image alone, and its lines are read as 32-bit pixels: both
    // images must have the same size and a 32-bit format, as paintedAt gives them.
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = left[x];
            const QRgb q = right[x];
            // The largest difference of the four channels, not their sum, so small shifts in
            // several channels do not add up to a clear one.
            const int most = std::max({std::abs(qRed(p) - qRed(q)),
                                       std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)),
                                       std::abs(qAlpha(p) - qAlpha(q))});
            // A difference of 40 out of 255 still passes, 41 counts.
            count += most > 40 ? 1 : 0;
        }
    }
    return count;
}
} // namespace

TEST(GameView, RepaintsFromItsKeptImagesShowWhatAFreshPaintShows)
{
    HallFixture f;
    f.defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
    drawByHand(f.h, {12, 40, 7});
    // At 4K the large texts and the grid come from the view's images after the first paint.
    const QSize size(3840, 2160);
    // The reference: state and layout are worked out anew on each call and painted without going
    // through the view, so none of its kept images can take part.
    const auto fresh = [&](const HallTheme& theme) {
        return paintedAt(size, [&](QPainter& painter) {
            const GameViewState state = f.state();
            paintGameView(painter, state, layoutGameView(state, size), theme, QDateTime::currentDateTimeUtc(), {});
        });
    };
    // The same view on each call, so what it kept from one paint serves the next.
    const auto fromView = [&] {
        return paintedAt(size, [&](QPainter& painter) { f.view->render(painter, size); });
    };

    const QImage first = fromView();
    EXPECT_EQ(clearlyDifferentPixels(first, fresh(HallTheme::dark())), 0);
    // The second paint can use the images kept by the first and has to look the same.
    EXPECT_EQ(clearlyDifferentPixels(fromView(), first), 0);

    // A new number, another theme: nothing of the kept images may linger.
    drawByHand(f.h, {77});
    // Both changes come before the next paint, so an image kept for the old number or the old
    // theme would show up against the fresh one.
    f.view->setTheme(HallTheme::light());
    const QImage after = fromView();
    EXPECT_EQ(clearlyDifferentPixels(after, fresh(HallTheme::light())), 0);
    // Makes sure the two changes are really visible; otherwise the comparison above would prove
    // little. 100,000 is a little over 1 % of the 8,294,400 pixels.
    EXPECT_GT(clearlyDifferentPixels(after, first), 100000);
}

// On a projector of every usual size, the declared cells grown for the card check keep their rounded corners
// inside the panel and a gap between them, and the paused last number's title stays clear of its card's border.
TEST(GameView, TheCardCheckAndThePausedTitleStayInsideTheirFrames)
{
    HallFixture f;
    // Twelve numbers drawn and five declared, enough for the cells to have neighbours on their
    // row.
    drawByHand(f.h, {27, 3, 40, 41, 42, 8, 19, 55, 61, 70, 84, 12});
    f.h.engine().startClaim();
    for (const qint64 n : {27, 3, 40, 41, 42}) {
        f.h.engine().toggleDeclaredNumber(n);
    }
    const GameViewState state = f.state();
    ASSERT_EQ(state.mainPanel, GameViewState::MainPanel::cardCheck);
    for (const QSizeF size : {QSizeF(1280, 720), QSizeF(1920, 1080), QSizeF(3840, 2160)}) {
        const GameViewLayout layout = layoutGameView(state, size);
        ASSERT_TRUE(layout.mainPanel);
        // Placed at the origin, as the cells' rectangles are relative to the panel.
        const QRectF panel(QPointF(0, 0), layout.mainPanel->size());
        const CardCheckLayout check = layoutCardCheck(*state.cardCheck, panel.size());
        // The gap asked for between two grown cells is a hundredth of the panel's width.
        const double apart = 0.01 * panel.width();
        for (std::size_t i = 0; i < check.cells.size(); ++i) {
            // A declared cell grows around its centre, so it reaches out on all sides: towards the
            // panel's edge and into the gaps.
            const QRectF grown = scaledAroundCentre(check.cells[i].rect, CardCheckLayout::declaredScale);
            EXPECT_TRUE(panel.contains(grown)) << size.width() << " cell " << i;
            // Only neighbours on one row are compared. With 5 columns, cell 4 gives (4 + 1) % 5 =
            // 0 and is passed over, since cell 5 starts the next row.
            if (i + 1 < check.cells.size() && (i + 1) % static_cast<std::size_t>(check.columns) != 0) {
                // The neighbour is grown too, as two declared cells side by side leave the least
                // room.
                const QRectF next = scaledAroundCentre(check.cells[i + 1].rect, CardCheckLayout::declaredScale);
                EXPECT_GE(next.left() - grown.right(), apart - 1e-9) << size.width() << " cell " << i;
            }
        }
        const LastNumberPanelLayout last =
            layoutLastNumberPanel(state.lastNumberPanel(true), layout.lastNumber.size(), QDateTime::currentDateTime());
        ASSERT_TRUE(last.title);
        EXPECT_EQ(last.title->lines, QStringList{QStringLiteral("DERNIER NUMÉRO · TIRAGE EN PAUSE")});
        // The border is 6s wide: the title keeps as much again clear of it on each side.
        EXPECT_LE(last.title->width, layout.lastNumber.width() - 2 * 12 * last.scale) << size.width();
    }
}
