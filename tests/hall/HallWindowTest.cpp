/*
 * Brings the hall window into each state the public can see and checks that it shows the public
 * view exactly where it belongs. Each case names a state and holds a function that drives a fresh
 * stand into it through the engine, the settings and the automatic draw. The test then resizes the
 * window and compares its pixels with the view painted alone. Time is fixed and animations are
 * off, since a picture that changes between two paints could not be compared.
 */
#include "hall/HallWindow.h"

#include "engine/GameNightController.h"
#include "hall/HallTheme.h"
#include "hall/PublicView.h"
#include "hall/ScreenManager.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/PaintedAlone.h"
#include "support/TestImages.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "HallFixture.h"
#include "PlayHelpers.h"

namespace
{
// The hall's fixed present. The countdown is set relative to it and therefore stands at 12 seconds
// in each run.
const QDateTime now = QDateTime(QDate(2026, 12, 19), QTime(21, 0), Qt::UTC);

// The hall window as the application builds it (the engine, the settings, the automatic draw and the screen
// manager of the run), over the real engine and a temporary store file, without animations.
struct HallWindowStand
{
    HallWindowStand()
    {
        window.publicView().setAnimated(false);
        window.publicView().setTimeSource([] { return now; });
    }

    // A loto of two games with prizes, partners with logos, its welcome screen ended: the first goal holds
    // `prizes` prizes, the first of them with a picture.
    GameNight* loto(int prizes = 1, int partners = 0)
    {
        GameNight* night = h.makeNight(2);
        night->setVoiceEnabled(false);
        // Partners are added with the preparation unlocked, and the former lock is put back
        // afterwards, so the states that follow do not depend on this detour.
        const bool locked = h.engine().preparationLocked();
        h.engine().setPreparationLocked(false);
        for (int i = 1; i <= partners; ++i) {
            // The remainder keeps the value between Qt::red and Qt::darkYellow; one step further
            // would be Qt::transparent. With the growing width, each of the seven logos used below
            // differs from the others: the seventh is 200 + 40 × 7 = 480 wide.
            const auto colour = Qt::GlobalColor(Qt::red + i % 12);
            h.engine().addSponsor(QStringLiteral("Partenaire %1").arg(i),
                                  Sponsor::Role::sponsor,
                                  encoded(filledImage(QSize(200 + 40 * i, 120), colour), "PNG"));
        }
        h.engine().setPreparationLocked(locked);
        h.engine().endWelcome();
        const std::vector<Target*> targets = night->sortedGames().front()->sortedTargets();
        h.engine().addPrize(targets[0], QStringLiteral("Bouteille de cidre\nPanier garni"), false);
        // Starts at 2 because the prize with the picture is already there. A count of 5 adds
        // numbers 2 to 5; a count of 0 still leaves one prize.
        for (int i = 2; i <= prizes; ++i) {
            h.engine().addPrize(targets[0], QStringLiteral("Lot de bienvenue %1").arg(i), false);
        }
        const QString pictures = h.location().prizeImagesFolder(night->id());
        filledImage({300, 200}, Qt::darkCyan).save(pictures + QStringLiteral("/panier.png"), "PNG");
        // The prize stores only the file name; the file itself was written to this night's picture
        // folder just above.
        targets[0]->sortedPrizes().front()->setImageName(QStringLiteral("panier.png"));
        h.engine().addPrize(targets[1], QStringLiteral("Bon d’achat de 30 €"), false);
        h.engine().addPrize(targets[2], QStringLiteral("Téléviseur"), false);
        h.engine().save();
        return night;
    }
    // Every piece of the game view on: previous numbers, grid, prizes, other goals and the countdown.
    GameNight* everyPiece(int prizes)
    {
        GameNight* night = loto(prizes);
        night->setShowGridPublicly(true);
        night->setShowRecentNumbersPublicly(true);
        h.engine().save();
        defaults.setValue(QStringLiteral("hallShowsOtherTargets"), true);
        defaults.setValue(QStringLiteral("hallShowsAutoDrawCountdown"), true);
        // A countdown needs both the setting above and an automatic draw that is on with a next
        // time.
        autoDraw.set(true, now.addSecs(12));
        return night;
    }
    void finishCurrentGame()
    {
        drawRun(h, 1, 15);
        // One round for each of the three goals of a game. With two games in the loto, the second
        // is then still to come.
        for (int goal = 0; goal < 3; ++goal) {
            h.engine().closeTarget(true);
        }
    }

    EngineHarness h{EngineHarness::StoreKind::file};
    TestSettings settings;
    UserDefaults defaults{settings.settings()};
    FakeAutoDraw autoDraw;
    ScreenManager screens{h.scheduler()};
    // Declared last: it is built from the engine, the settings, the automatic draw and the screen
    // manager, and it is destroyed before them.
    HallWindow window{h.engine(), defaults, &autoDraw, screens};
};

struct HallState
{
    const char* name;
    // Runs on a new stand before the window is first shown, so one state cannot leak into the
    // next.
    std::function<void(HallWindowStand&)> setUp;
};

// Googletest finds this function by argument-dependent lookup, so it must stay in the namespace of
// HallState. Without it a failing case would be printed as raw bytes.
void PrintTo(const HallState& state, std::ostream* out)
{
    *out << state.name;
}

class HallWindowTest : public ::testing::TestWithParam<HallState>
{};

// What the projector shows is what the views' own tests check: inside the state view's rectangle, the window's
// grab is, pixel for pixel, the view painted alone at the origin, at 1080p and at 4K, offscreen and on X.
TEST_P(HallWindowTest, ShowsEachViewInPlace)
{
    HallWindowStand stand;
    GetParam().setUp(stand);
    // One stand serves both sizes, so the second round also checks that a window already shown
    // follows a resize.
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        stand.window.resize(size);
        stand.window.show();
        // Lets the pending show, resize and layout events run before the geometry is read and the
        // window is grabbed.
        QCoreApplication::processEvents();
        PublicView& hall = stand.window.publicView();
        // Ends the test early when the view does not fill the window, since the pixel comparison
        // below assumes that it starts at the origin.
        ASSERT_EQ(hall.geometry(), QRect(QPoint(0, 0), size));
        // toAlignedRect rounds outwards, so pixels only partly covered by the area's edge are
        // compared as well.
        const QRect area = PublicView::contentArea(QSizeF(size)).toAlignedRect();
        // Read from the engine after the set-up, because a state may have switched the loto to the
        // light colours.
        const QColor background = PublicView::theme(stand.h.engine()).background;
        EXPECT_EQ(pixelsOutOfPlace(stand.window, hall, area, background), 0)
            << GetParam().name << " at " << size.width();
    }
}

// Puts a claim on five drawn numbers and declares the given ones from the claimed card. The number
// of entries and whether each was drawn decide which card check appears.
void cardCheck(HallWindowStand& s, std::initializer_list<qint64> declared)
{
    s.everyPiece(1);
    // Must come after everyPiece, which turns this setting on.
    s.defaults.setValue(QStringLiteral("hallShowsOtherTargets"), false);
    drawByHand(s.h, {27, 3, 40, 41, 42});
    s.h.engine().startClaim();
    for (const qint64 n : declared) {
        s.h.engine().toggleDeclaredNumber(n);
    }
}

// The same states under another name on X, so that both suites' tests stay apart in ctest.
#define INSTANTIATE_HALL_STATES(prefix, ...) INSTANTIATE_TEST_SUITE_P(prefix, __VA_ARGS__)
// The wrapper expands the prefix first. Passed straight to googletest, which pastes it into
// identifiers, the macro's own name would end up in the test names.
INSTANTIATE_HALL_STATES(LUDORA_HALL_STATES,
                        HallWindowTest,
                        ::testing::Values(HallState{"none",
                                                    [](HallWindowStand&) {
                                                    }},
                                          HallState{"welcome",
                                                    [](HallWindowStand& s) {
                                                        s.h.makeNight(2);
                                                    }},
                                          HallState{"closed",
                                                    [](HallWindowStand& s) {
                                                        s.loto();
                                                        drawByHand(s.h, {5});
                                                        // A number is drawn before closing, so this is the
                                                        // end of a loto that was really played.
                                                        s.h.engine().closeNight();
                                                    }},
                                          HallState{"upcoming",
                                                    [](HallWindowStand& s) {
                                                        s.loto();
                                                    }},
                                          HallState{"game-dark",
                                                    [](HallWindowStand& s) {
                                                        s.everyPiece(5);
                                                        drawByHand(s.h, {27, 3, 40, 41, 90});
                                                    }},
                                          HallState{"game-light",
                                                    [](HallWindowStand& s) {
                                                        // The night comes back from everyPiece, so the theme
                                                        // is changed after the other pieces are set and
                                                        // before the numbers are drawn.
                                                        s.everyPiece(2)->setPublicThemeRaw(QStringLiteral("light"));
                                                        drawByHand(s.h, {27, 3, 40, 41, 10});
                                                    }},
                                          HallState{"game-one-column",
                                                    [](HallWindowStand& s) {
                                                        // Built on the plain loto instead of everyPiece,
                                                        // which would switch on the public grid and the
                                                        // recent numbers; the countdown therefore has to be
                                                        // set here.
                                                        s.loto()->setShowPrizesPublicly(false);
                                                        s.h.engine().save();
                                                        s.defaults.setValue(
                                                            QStringLiteral("hallShowsAutoDrawCountdown"), true);
                                                        s.autoDraw.set(true, now.addSecs(12));
                                                        drawByHand(s.h, {81, 89});
                                                    }},
                                          HallState{"verifying",
                                                    [](HallWindowStand& s) {
                                                        s.everyPiece(1);
                                                        drawByHand(s.h, {27, 3, 40, 41, 42});
                                                        // The claim is open but no number of the card has
                                                        // been declared yet, which is what separates this
                                                        // state from the card checks.
                                                        s.h.engine().startClaim();
                                                    }},
                                          HallState{"card-check-4-of-5",
                                                    [](HallWindowStand& s) {
                                                        // 42 is drawn but left out, so four of the five
                                                        // numbers are declared.
                                                        cardCheck(s, {27, 3, 40, 41});
                                                    }},
                                          HallState{"card-check-valid",
                                                    [](HallWindowStand& s) {
                                                        cardCheck(s, {27, 3, 40, 41, 42});
                                                    }},
                                          HallState{"card-check-error",
                                                    [](HallWindowStand& s) {
                                                        // 77 is not among the drawn numbers, so five are
                                                        // declared but one of them is wrong.
                                                        cardCheck(s, {27, 3, 40, 41, 77});
                                                    }},
                                          HallState{"win",
                                                    [](HallWindowStand& s) {
                                                        s.everyPiece(1);
                                                        drawRun(s.h, 1, 5);
                                                        validateWinner(s.h, QStringLiteral("Léa"));
                                                    }},
                                          HallState{"between",
                                                    [](HallWindowStand& s) {
                                                        s.loto();
                                                        s.finishCurrentGame();
                                                    }},
                                          HallState{"intermission",
                                                    [](HallWindowStand& s) {
                                                        // Seven logos are one more than a page holds, so the
                                                        // partners take two pages.
                                                        s.loto(1, 7);
                                                        s.finishCurrentGame();
                                                        s.h.engine().toggleIntermission();
                                                        const QDateTime started = *s.h.engine().intermissionStart();
                                                        // The intermission's start is the engine's own and
                                                        // unrelated to the fixed present, so the view's time
                                                        // is set from it. After 45 seconds two turns of 20
                                                        // have passed, and with two pages the first is back.
                                                        // The start is captured by value because the
                                                        // function outlives this set-up.
                                                        s.window.publicView().setTimeSource(
                                                            [started] { return started.addSecs(45); });
                                                    }}),
                        [](const ::testing::TestParamInfo<HallState>& state) {
                            // Googletest accepts only letters, digits and underscores in these
                            // names: card-check-4-of-5 becomes card_check_4_of_5.
                            std::string name = state.param.name;
                            std::replace(name.begin(), name.end(), '-', '_');
                            return name;
                        });
} // namespace
