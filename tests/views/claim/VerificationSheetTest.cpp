/*
 * Drives the verification sheet from a ClaimStand, which holds the engine, the settings and the
 * card on show. A test opens a night, draws numbers, brings up a claim, then types, ticks or
 * clicks on widgets found by object name. What is entered goes into the open claim, and the tests
 * read it back from the claim, the goal, the journal and the redrawn widgets. A change made
 * straight on the engine reaches the widgets only after settle(), which some tests leave out on
 * purpose to catch the sheet in between.
 */
#include "views/claim/VerificationSheet.h"

#include "hall/GameViewState.h"
#include "model/GameNight.h"
#include "views/claim/CardCheckBoard.h"
#include "views/claim/ClaimButton.h"
#include "views/settings/ThemedLabel.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ClaimStand.h"

namespace
{

// A label that is not found reads as a null string. That fails against a text but compares equal
// to an empty one, so an expectation of emptiness would not notice a missing label.
QString textOf(const ClaimStand& stand, const QString& name)
{
    const QLabel* label = stand.child<QLabel>(name);
    return label ? label->text() : QString();
}

// The field is read without a null check, so the sheet must be up when this is called.
QString reasonOf(const ClaimStand& stand)
{
    return stand.child<QLineEdit>(QStringLiteral("rejectionReasonEdit"))->text();
}

bool canValidate(const ClaimStand& stand)
{
    return stand.child<ClaimButton>(QStringLiteral("validateWinButton"))->isEnabled();
}

// The first goal closed with a winner after 1 to 5, so that the game plays "2 lignes".
void playTwoLines(ClaimStand& stand)
{
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    validateWinner(stand.h, QStringLiteral("Julie"));
    // Closing moves the play on to the second goal. The numbers 1 to 5 still count there: a later
    // test completes its ten declared numbers with 6 to 10.
    stand.h.engine().closeTarget(false);
}
} // namespace

// Each stand lives in a scope of its own, so the setting changed for one case does not reach the
// next.
TEST(VerificationSheetTest, TheCardCheckLayoutNeedsTheSettingAndAGoalThatIsNotUnlucky)
{
    {
        ClaimStand stand;
        startNight(stand.h);
        drawRun(stand.h, 1, 5);
        stand.announce();
        // An assertion, since the lines below go through the pointer.
        ASSERT_TRUE(stand.verification());
        EXPECT_TRUE(stand.verification()->usesCardCheck());
        EXPECT_EQ(stand.verification()->width(), 1000);
        EXPECT_EQ(textOf(stand, QStringLiteral("verificationTitle")), QStringLiteral("Partie 1 · jeu 1 · 1 LIGNE"));
        // No prize is added to the goal here, so the line shows its placeholder.
        EXPECT_EQ(textOf(stand, QStringLiteral("verificationPrizeNumbers")), QStringLiteral("Lot à préciser"));
    }
    {
        ClaimStand stand(false);
        startNight(stand.h);
        drawRun(stand.h, 1, 5);
        stand.announce();
        EXPECT_FALSE(stand.verification()->usesCardCheck());
        EXPECT_EQ(stand.verification()->width(), 800);
        // Turning the check on while the sheet is up brings the board in.
        stand.f.defaults.setValue(QStringLiteral("cardCheckOn"), true);
        // The redraw comes with settle(), and verification() is asked again afterwards instead of
        // being kept from before the change.
        stand.settle();
        EXPECT_TRUE(stand.verification()->usesCardCheck());
        EXPECT_EQ(stand.verification()->width(), 1000);
        for (const QString& field : {QStringLiteral("claimNameEdit"), QStringLiteral("claimCardEdit")}) {
            EXPECT_TRUE(stand.child<QLineEdit>(field)->isVisible());
        }
        EXPECT_TRUE(stand.verification()->board().isVisible());
        // The plain list is hidden, not removed: the pointer must still be valid here for
        // isHidden() to be called.
        EXPECT_TRUE(stand.child<QWidget>(QStringLiteral("numbersOutPanel"))->isHidden());
    }
    {
        ClaimStand stand;
        startUnluckyNight(stand.h);
        drawByHand(stand.h, {17});
        stand.announce();
        EXPECT_FALSE(stand.verification()->usesCardCheck());
        EXPECT_TRUE(textOf(stand, QStringLiteral("drawRuleText")).contains(QStringLiteral("malchanceux")));
        // One drawn number is enough for this kind of goal: nothing is ticked and no minimum of
        // five holds the button back.
        EXPECT_TRUE(canValidate(stand));
    }
}

TEST(VerificationSheetTest, EveryKeystrokeIsSavedOnceAndTheNameTakesCapitals)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    stand.announce();
    Claim* claim = stand.verification()->claim();
    QLineEdit* name = stand.child<QLineEdit>(QStringLiteral("claimNameEdit"));

    const QString typed = QStringLiteral("jean-marc dupont");
    // The spy starts once the sheet is open, so the revisions made by the draws and the
    // announcement stay out of the count.
    QSignalSpy saves(&stand.h.engine(), &GameNightController::revisionChanged);
    stand.type(QStringLiteral("claimNameEdit"), typed);
    // The typed name has 16 characters, so exactly 16 revisions are expected. Putting the capitals
    // in must not add a save of its own.
    EXPECT_EQ(saves.count(), typed.size());
    EXPECT_EQ(claim->name(), QStringLiteral("Jean-Marc Dupont"));
    EXPECT_EQ(name->text(), QStringLiteral("Jean-Marc Dupont"));
    EXPECT_TRUE(name->hasFocus());
    // Capitals leave the length as it was, so the cursor belongs at 16, the end of the text.
    EXPECT_EQ(name->cursorPosition(), typed.size());

    // A cursor moved back stays where it is while the claim is saved and the sheet redrawn.
    name->setCursorPosition(4);
    // Position 4 lies between "Jean" and the hyphen, so the X lands there and the cursor moves to
    // 5. Setting the field's text again on redraw would throw the cursor to the end, at 17.
    QTest::keyClicks(name, QStringLiteral("X"));
    stand.settle();
    EXPECT_EQ(claim->name(), QStringLiteral("JeanX-Marc Dupont"));
    EXPECT_EQ(name->cursorPosition(), 5);

    stand.type(QStringLiteral("claimTableEdit"), QStringLiteral("4"));
    stand.type(QStringLiteral("claimCardEdit"), QStringLiteral("4521"));
    // 16 for the name, 1 for the X, 1 for the table and 4 for "4521" make 22 saves.
    EXPECT_EQ(saves.count(), typed.size() + 1 + 1 + 4);
    EXPECT_EQ(claim->winnerLabel(), QStringLiteral("JeanX-Marc Dupont · table 4 · carton 4521"));
}

TEST(VerificationSheetTest, TheBoardDeclaresThroughTheEngineAndTheHallFollows)
{
    ClaimStand stand;
    playTwoLines(stand);
    drawRun(stand.h, 6, 5);
    // Drawn after 6 to 10 so that 80 is the latest number, while the card declared below needs
    // only 1 to 10.
    drawByHand(stand.h, {80});
    stand.announce();
    VerificationSheet* sheet = stand.verification();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(textOf(stand, QStringLiteral("cardCheckCount")), QStringLiteral("0/10"));
    EXPECT_FALSE(stand.child<QWidget>(QStringLiteral("clearDeclaredButton"))->isEnabled());

    // Nine of ten are all drawn numbers, yet the win stays locked: the card has to be complete as
    // well as right.
    stand.tick({1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(textOf(stand, QStringLiteral("numbersToRead")), QStringLiteral("Encore 1 numéro à lire"));
    EXPECT_FALSE(canValidate(stand));

    stand.tick({10});
    EXPECT_EQ(sheet->claim()->declaredNumbers().size(), 10);
    EXPECT_EQ(textOf(stand, QStringLiteral("cardCheckCount")), QStringLiteral("10/10"));
    EXPECT_TRUE(stand.child<QWidget>(QStringLiteral("cardCheckVerdict"))->isVisible());
    EXPECT_TRUE(stand.child<QLabel>(QStringLiteral("numbersToRead"))->isHidden());
    EXPECT_TRUE(canValidate(stand));
    // Unread numbers can no longer be added; the latest number carries its ring.
    EXPECT_FALSE(sheet->board().cell(42).isEnabled());
    EXPECT_DOUBLE_EQ(sheet->board().cell(42).opacity(), 0.45);
    EXPECT_TRUE(sheet->board().cell(80).state().latest);
    // The hall's state is built from the engine and the settings, without the sheet. Finding the
    // ten numbers in it shows that the ticks went into the engine and not just into the board.
    const GameViewState hall = GameViewState::of(stand.h.engine(), HallPreferences::of(stand.f.defaults), nullptr);
    ASSERT_TRUE(hall.cardCheck);
    EXPECT_EQ(hall.cardCheck->numbers.size(), 10);
    // This list is read again after the wrong number is ticked, so the verdict has to change the
    // text of these same labels. Were they recreated, the pointers kept here would dangle.
    const QList<ThemedLabel*> verdict =
        stand.child<QWidget>(QStringLiteral("cardCheckVerdict"))->findChildren<ThemedLabel*>();
    EXPECT_EQ(verdict.back()->text(), QStringLiteral("Double quine valide"));

    // A wrong number in place of the tenth: "Erreur", and the reason written by itself.
    stand.tick({10, 42});
    EXPECT_EQ(verdict.back()->text(), QStringLiteral("Erreur"));
    EXPECT_FALSE(canValidate(stand));
    EXPECT_EQ(reasonOf(stand), QStringLiteral("numéro non sorti : 42"));

    stand.click(QStringLiteral("clearDeclaredButton"));
    EXPECT_TRUE(sheet->claim()->declaredNumbers().isEmpty());
    // Both forms of the entry must be emptied, the list of numbers and the text they are typed as.
    EXPECT_TRUE(sheet->claim()->numbersInput().isEmpty());
    const GameViewState cleared = GameViewState::of(stand.h.engine(), HallPreferences::of(stand.f.defaults), nullptr);
    // Two outcomes are accepted: no card check in the hall, or one without numbers.
    EXPECT_TRUE(!cleared.cardCheck || cleared.cardCheck->numbers.isEmpty());
}

TEST(VerificationSheetTest, TheAutomaticReasonNeverOverwritesATypedOne)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 3);
    // The engine takes a claim that the coordinator would still refuse.
    stand.h.engine().startClaim();
    stand.settle();
    // Too few numbers on appearance.
    EXPECT_EQ(reasonOf(stand), QStringLiteral("pas assez de numéros tirés"));
    EXPECT_TRUE(textOf(stand, QStringLiteral("drawRuleText"))
                    .startsWith(QStringLiteral("Seulement 3 numéros tirés : il en faut au moins 5 pour 1 ligne.")));
    EXPECT_FALSE(canValidate(stand));
    EXPECT_EQ(stand.child<QWidget>(QStringLiteral("validateWinButton"))->toolTip(),
              QStringLiteral("Pas assez de numéros tirés pour ce tirage."));
    // Ends this claim so that the next one starts with a reason of its own.
    stand.h.engine().abandonVerification();
    stand.settle();

    // Adds 4, 5 and 6. Six numbers are then out, above the minimum of five, so the new claim opens
    // with no reason.
    drawRun(stand.h, 4, 3);
    stand.announce();
    EXPECT_EQ(reasonOf(stand), QString());
    // Two not out on a full card, in declared order.
    stand.tick({1, 12, 2, 80, 3});
    EXPECT_EQ(reasonOf(stand), QStringLiteral("numéros non sortis : 12, 80"));
    // One unticked: the card is incomplete, the reason goes.
    stand.tick({80});
    // The sheet may take this reason back because it wrote it and nobody has edited it since.
    EXPECT_EQ(reasonOf(stand), QString());
    stand.tick({80});
    EXPECT_EQ(reasonOf(stand), QStringLiteral("numéros non sortis : 12, 80"));
    // The written reason is selected when a click gives the field the focus: typing replaces it.
    QLineEdit* reason = stand.child<QLineEdit>(QStringLiteral("rejectionReasonEdit"));
    QTest::mouseClick(reason, Qt::LeftButton);
    stand.settle();
    EXPECT_EQ(reason->selectedText(), QStringLiteral("numéros non sortis : 12, 80"));
    QTest::keyClicks(reason, QStringLiteral("faux carton"));
    stand.settle();
    EXPECT_EQ(reasonOf(stand), QStringLiteral("faux carton"));
    // A reason typed by hand survives the board, and keeps its cursor when the field comes back.
    reason->clearFocus();
    QTest::mouseClick(reason, Qt::LeftButton);
    stand.settle();
    EXPECT_EQ(reason->selectedText(), QString());
    stand.tick({80});
    stand.tick({80});
    EXPECT_EQ(reasonOf(stand), QStringLiteral("faux carton"));
    // Cleared by hand, the next click may write it again.
    reason->clear();
    // The first tick takes 80 off and the second puts it back. The card is full again, and the
    // empty field receives the automatic reason.
    stand.tick({80});
    stand.tick({80});
    EXPECT_EQ(reasonOf(stand), QStringLiteral("numéros non sortis : 12, 80"));

    stand.click(QStringLiteral("rejectClaimButton"));
    const std::vector<Claim*> rejected = stand.goal()->rejectedClaims();
    ASSERT_EQ(rejected.size(), 1u);
    // The rejected claim keeps the reason that was in the field at the click, and the goal goes
    // back to being played.
    EXPECT_EQ(rejected.front()->rejectionReason(), QStringLiteral("numéros non sortis : 12, 80"));
    EXPECT_EQ(stand.goal()->status(), TargetStatus::inProgress);
    EXPECT_EQ(stand.card(), nullptr);
}

TEST(VerificationSheetTest, ThePlainLayoutListsTheGoalsNumbersTheLatestLast)
{
    ClaimStand stand(false);
    playTwoLines(stand);
    drawByHand(stand.h, {40, 41, 42});
    // Eight numbers are out, fewer than a two-line goal needs, so the claim is started on the
    // engine rather than announced.
    stand.h.engine().startClaim();
    stand.settle();
    // Without bowl refills the card is checked against every number of the game: the list and the rule agree.
    const QWidget* panel = stand.child<QWidget>(QStringLiteral("numbersOutPanel"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->accessibleName(), QStringLiteral("Numéros sortis : 1, 2, 3, 4, 5, 40, 41, 42"));
    EXPECT_TRUE(textOf(stand, QStringLiteral("drawRuleText")).startsWith(QStringLiteral("Seulement 8 numéros tirés")));
    // No name is given and only direct children are taken, so widgets nested inside a chip are
    // left out.
    const QList<QWidget*> chips = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_FALSE(chips.isEmpty());
    stand.type(QStringLiteral("claimNameEdit"), QStringLiteral("marie-claire"));
    EXPECT_EQ(stand.verification()->claim()->name(), QStringLiteral("Marie-Claire"));
}

TEST(VerificationSheetTest, EscapeDropsAnEmptyClaimAndAsksBeforeAbandoningAnother)
{
    ClaimStand stand;
    GameNight* night = startNight(stand.h);
    drawRun(stand.h, 1, 5);
    stand.announce();
    // Only a reason typed: it does not count.
    stand.type(QStringLiteral("rejectionReasonEdit"), QStringLiteral("faux"));
    // The card leaves the view at once but the widget is destroyed later. The QPointer lets the
    // test see both moments, before and after settle().
    QPointer<QWidget> first = stand.card();
    stand.key(Qt::Key_Escape);
    EXPECT_TRUE(stand.goal()->claims().empty());
    EXPECT_EQ(stand.goal()->status(), TargetStatus::inProgress);
    EXPECT_EQ(journalLabels(night).back(), QStringLiteral("Vérification fermée sans saisie"));
    EXPECT_EQ(stand.card(), nullptr);
    stand.settle();
    EXPECT_TRUE(first.isNull());

    stand.announce();
    // A table number alone makes the claim worth a question, unlike the reason typed above.
    stand.type(QStringLiteral("claimTableEdit"), QStringLiteral("4"));
    stand.key(Qt::Key_Escape);
    // The reference belongs to this sheet. It serves through the next Escapes because the sheet
    // stays up, and it is not used once the claim is abandoned.
    MessageBox& box = stand.verification()->closeBox();
    ASSERT_TRUE(box.isPresented());
    EXPECT_EQ(box.title(), QStringLiteral("Fermer la vérification ?"));
    // Escape keeps the verification.
    stand.key(Qt::Key_Escape);
    EXPECT_FALSE(box.isPresented());
    ASSERT_TRUE(stand.verification());
    EXPECT_EQ(stand.goal()->status(), TargetStatus::verifying);
    // Return abandons.
    stand.key(Qt::Key_Escape);
    ASSERT_TRUE(box.isPresented());
    stand.key(Qt::Key_Return);
    EXPECT_EQ(journalLabels(night).back(), QStringLiteral("Vérification abandonnée sans décision : table 4"));
    EXPECT_EQ(stand.goal()->status(), TargetStatus::inProgress);
    EXPECT_EQ(stand.card(), nullptr);
}

TEST(VerificationSheetTest, RefusalsGoToTheErrorLineWithoutBoxOrTelemetry)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    stand.announce();
    QPointer<VerificationSheet> sheet = stand.verification();
    // The claim is decided behind the sheet's back, before it is redrawn.
    stand.h.engine().abandonVerification();
    // There is no settle() after the abandonment, so the button still on screen belongs to a claim
    // the engine no longer has open.
    QTest::mouseClick(stand.child<QWidget>(QStringLiteral("rejectClaimButton")), Qt::LeftButton);
    ASSERT_TRUE(sheet->errorMessage());
    EXPECT_EQ(*sheet->errorMessage(), QStringLiteral("Aucune vérification n’est ouverte."));
    EXPECT_TRUE(stand.child<QWidget>(QStringLiteral("verificationErrorLine"))->isVisible());
    EXPECT_FALSE(stand.interface.errorMessage());
    EXPECT_TRUE(std::none_of(stand.h.reports.begin(), stand.h.reports.end(), [](const EngineHarness::Report& r) {
        return r.event == QStringLiteral("erreur");
    }));
    // The claim is gone: the card reads nothing of it and leaves with the next redraw.
    EXPECT_EQ(sheet->claim(), nullptr);
    stand.settle();
    EXPECT_EQ(stand.card(), nullptr);
    EXPECT_TRUE(sheet.isNull());
}

TEST(VerificationSheetTest, TheFocusGoesToTheNameFieldOnlyWhileTheSheetLives)
{
    ClaimStand stand;
    startNight(stand.h);
    drawRun(stand.h, 1, 5);
    stand.announce();
    QLineEdit* name = stand.child<QLineEdit>(QStringLiteral("claimNameEdit"));
    // After its short delay, however loaded the machine.
    EXPECT_TRUE(QTest::qWaitFor([name] { return name->hasFocus(); }, 3000));

    // A sheet gone before its delay moves no focus.
    stand.key(Qt::Key_Escape);
    stand.announce();
    QPointer<QWidget> shortLived = stand.card();
    stand.h.engine().abandonVerification();
    stand.settle();
    EXPECT_TRUE(shortLived.isNull());
    QWidget* before = QApplication::focusWidget();
    // Leaves time for a pending focus move. One that outlived its sheet would show as a different
    // focus widget.
    QTest::qWait(250);
    EXPECT_EQ(QApplication::focusWidget(), before);
}
