/*
 * Checks the path from a claim in the engine to the card laid over the window. pendingOverlay()
 * reads the engine and gives nothing, a verification or a win; setOverlay() takes that value,
 * shows or hides the overlay and calls the card factory when needed. The tests hand the value over
 * themselves after each engine step, in the order startClaim(), validateWin(), closeTarget().
 */
#include "views/frame/ClaimOverlay.h"

#include "model/Claim.h"
#include "model/Target.h"
#include "model/Text.h"
#include "views/LookFixture.h"
#include "views/frame/PendingOverlay.h"
#include "views/stand/PlaceholderSheet.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

TEST(PendingOverlayTest, AClaimTakenThenValidatedThenClosedGivesVerificationWinNothing)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    startNight(h);
    EXPECT_EQ(pendingOverlay(h.engine()), std::nullopt);
    // Draws alone raise no overlay; it takes a started claim.
    drawRun(h, 1, 5);
    EXPECT_EQ(pendingOverlay(h.engine()), std::nullopt);

    Claim* claim = h.engine().startClaim();
    std::optional<PendingOverlay> overlay = pendingOverlay(h.engine());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->kind, PendingOverlay::Kind::verification);
    EXPECT_EQ(overlay->identity(), QStringLiteral("verification-") + uuidText(claim->id()));
    // QUuid writes its digits in lower case, so this pins the upper-case form without braces that
    // uuidText() has to give.
    EXPECT_TRUE(overlay->identity().endsWith(claim->id().toString(QUuid::WithoutBraces).toUpper()));

    // Kept before the overlay is replaced below, because the win identity is built from the
    // target's id and no longer from the claim's.
    Target* goal = overlay->target;
    claim->setName(QStringLiteral("Martine"));
    h.engine().validateWin();
    overlay = pendingOverlay(h.engine());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->kind, PendingOverlay::Kind::win);
    EXPECT_EQ(overlay->identity(), QStringLiteral("win-") + uuidText(goal->id()));

    h.engine().closeTarget(false);
    EXPECT_EQ(pendingOverlay(h.engine()), std::nullopt);
}

namespace
{
// A host window with a button beneath the overlay; the card factory counts its calls, which tells
// a card made anew from one kept.
struct OverlayStand
{
    OverlayStand()
        : underneath(new QPushButton(QStringLiteral("Tirer"), &host))
        , overlay(new ClaimOverlay(
              f.look,
              [this](const PendingOverlay& pending) {
                  ++cardsMade;
                  return new PlaceholderSheet(f.look,
                                              pending.kind == PendingOverlay::Kind::verification
                                                  ? QStringLiteral("Vérification du carton")
                                                  : QStringLiteral("Gagnant"),
                                              nullptr);
              },
              &host))
    {
        f.look.applyTo(host);
        host.setAutoFillBackground(true);
        host.resize(1440, 900);
        underneath->setGeometry(20, 20, 200, 40);
        host.show();
    }

    LookFixture f;
    QWidget host;
    QPushButton* underneath;
    ClaimOverlay* overlay;
    int cardsMade = 0;
};
} // namespace

TEST(ClaimOverlayTest, ACardIsMadeAnewOnlyWhenTheIdentityChanges)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    startNight(h);
    drawRun(h, 1, 5);
    OverlayStand stand;
    Claim* first = h.engine().startClaim();
    stand.overlay->setOverlay(pendingOverlay(h.engine()));
    EXPECT_TRUE(stand.overlay->isVisible());
    EXPECT_EQ(stand.cardsMade, 1);
    stand.overlay->setOverlay(pendingOverlay(h.engine())); // the same claim redrawn
    EXPECT_EQ(stand.cardsMade, 1);

    // The scrim takes the click; nothing beneath is pressed.
    QSignalSpy pressed(stand.underneath, &QPushButton::clicked);
    // The point (40, 40) falls within the button's area, which spans 200 by 40 from (20, 20).
    QTest::mouseClick(stand.overlay, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(pressed.count(), 0);

    first->setName(QStringLiteral("Martine"));
    h.engine().validateWin();
    stand.overlay->setOverlay(pendingOverlay(h.engine()));
    // The identity went from “verification-” to “win-”, so the count rises from 1 to 2.
    EXPECT_EQ(stand.cardsMade, 2);
    EXPECT_TRUE(stand.overlay->identity().startsWith(QStringLiteral("win-")));

    h.engine().closeTarget(false);
    stand.overlay->setOverlay(pendingOverlay(h.engine()));
    EXPECT_FALSE(stand.overlay->isVisible());
    // The spy still stood at 0, so the count of 1 comes from this click alone.
    QTest::mouseClick(stand.underneath, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
}
