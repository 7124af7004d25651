#include "app/Interface.h"
#include "app/StepNavigator.h"
#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Target.h"
#include "model/UserDefaults.h"
#include "support/ScreenRender.h"
#include "views/frame/AdminView.h"
#include "views/frame/ClaimOverlay.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "LudoraStand.h"
#include "WindowRenders.h"

namespace
{
const QString hamper =
    QStringLiteral("Panier garni du terroir\nBouteille de cidre fermier\nTerrine de campagne\nBoîte de "
                   "chocolats fins\nPot de miel de la ferme");

// Every text of the card as a whole, or the card scrolls and says so with its scroll bar.
void expectNothingCut(ClaimOverlay& overlay)
{
    QWidget* card = overlay.card();
    ASSERT_NE(card, nullptr);
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    auto* scroll = overlay.findChild<QScrollArea*>(QStringLiteral("claimCardScroll"));
    ASSERT_NE(scroll, nullptr);
    const bool taller = card->height() > scroll->viewport()->height();
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), taller);
    EXPECT_LE(scroll->parentWidget()->height(), overlay.height());
}

// An unlucky game whose only draw goal holds two hampers, played for real in presenter mode with the card
// check off.
void playUnluckyGame(LudoraStand& stand)
{
    ApplicationRun& run = stand.run();
    GameNightController& ctl = run.environment().ctl();
    run.environment().defaults().setValue(QStringLiteral("cardCheckOn"), false);
    GameNight* night = ctl.createNight(
        QStringLiteral("Loto du comité"), QStringLiteral("Salle des fêtes"), QDateTime::currentDateTime(), false);
    Game* game = ctl.insertGame(1, GameFormat::unlucky, nullptr);
    night->setCurrentGameID(game->id());
    for (int i = 0; i < 2; ++i) {
        ctl.addPrize(game->sortedTargets().front(), hamper, false);
    }
    ctl.save();
    run.environment().navigator().show(GameNightStep::play);
    LudoraStand::settle();
    ASSERT_TRUE(run.environment().interface().presenterMode());
    run.environment().interface().startRealLoto();
    // The cards need numbers, not the pace of a hall that shows each one.
    run.environment().ctl().setDrawPacing(false);
    for (int i = 0; i < 6; ++i) {
        run.environment().interface().drawNext();
    }
    // The presenter mode's notice lasts 7 s: an organiser is well past it once numbers have been drawn.
    run.environment().interface().dismissNotice();
    LudoraStand::settle();
}
} // namespace

TEST(ClaimCardsInApplicationTest, TitlesWrapAndACrowdedWinSheetScrolls)
{
    LudoraStand stand;
    ApplicationRun& run = stand.start();
    playUnluckyGame(stand);
    Interface& ui = run.environment().interface();
    GameNightController& ctl = run.environment().ctl();
    ClaimOverlay& overlay = run.adminView().claimOverlay();

    ui.startClaim();
    LudoraStand::settle();
    ASSERT_TRUE(overlay.isVisible());
    for (const QSize size : {QSize(1440, 900), QSize(1920, 1080)}) {
        run.adminWindow().resize(size);
        LudoraStand::settle();
        auto& title = stand.find<QLabel>(QStringLiteral("verificationTitle"));
        EXPECT_TRUE(title.text().endsWith(QStringLiteral("MALCHANCEUX")));
        expectNothingCut(overlay);
        saveScreenRender(
            run.adminWindow(), QStringLiteral("claim"), QStringLiteral("app-verification-plain-%1").arg(size.width()));
    }

    // Three players tied on the goal.
    ctl.validateWin();
    for (int i = 0; i < 2; ++i) {
        ui.startClaim();
        ctl.validateWin();
    }
    LudoraStand::settle();
    ASSERT_EQ(ctl.currentGame()->sortedTargets().front()->validatedClaims().size(), 3u);
    for (const QSize size : {QSize(1440, 900), QSize(1280, 800), QSize(1920, 1080)}) {
        run.adminWindow().resize(size);
        LudoraStand::settle();
        stand.find<QLabel>(QStringLiteral("winTitle"));
        stand.waitForRest();
        expectNothingCut(overlay);
        // The winners scroll; what comes next, the warning and the closing stay in view.
        const QWidget& frame = *overlay.findChild<QScrollArea*>(QStringLiteral("claimCardScroll"))->viewport();
        const QRect inView(frame.mapToGlobal(QPoint(0, 0)), frame.size());
        for (const char* name : {"nextPanel", "singleWinnerWarning", "closeTargetButton"}) {
            const QWidget& part = stand.find<QWidget>(QString::fromLatin1(name));
            EXPECT_TRUE(inView.contains(QRect(part.mapToGlobal(QPoint(0, 0)), part.size())))
                << name << " at " << size.width();
        }
        saveScreenRender(
            run.adminWindow(), QStringLiteral("claim"), QStringLiteral("app-win-three-winners-%1").arg(size.width()));
    }
}
