/*
 * Checks adding and editing the handwritten text of a prize, through the engine's addPrize and
 * editPrize. The text is normalized first, then guards decide whether the change is allowed, and
 * an accepted change writes a line to the loto's log. Tests compare that line and the prize's
 * fields, or the error that lotoErrorOf catches. The helpers find goals by position in sorted
 * order, so a goal can be found again after a restart has replaced the objects.
 */
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "LotoErrorCase.h"
#include "PlayHelpers.h"

namespace
{
// Positions count from 0 and at() throws when one is out of range, so a wrong index fails the test
// instead of reading past the end.
Target* goalOf(EngineHarness& h, std::size_t game, std::size_t goal)
{
    return h.engine().night()->sortedGames().at(game)->sortedTargets().at(goal);
}

QString lastLine(EngineHarness& h)
{
    return h.engine().night()->sortedLog().back()->label();
}

// Adds without confirmation, so it must run while the goal is still open; once the goal is closed
// or skipped, addPrize would throw prizeLocked. The new prize is found at the back because it is
// ordered after the others.
Prize* handWritten(EngineHarness& h, Target* goal)
{
    h.engine().addPrize(goal, QStringLiteral("Jambon"), false);
    return goal->sortedPrizes().back();
}

// Saves at once so that the status change is not itself pending when a test later checks
// hasPendingChanges().
void setStatus(EngineHarness& h, Target* goal, TargetStatus status)
{
    goal->setStatus(status);
    h.engine().save();
}
} // namespace

TEST(PrizeEditing, TheTextIsOneTrimmedElementALine)
{
    // Each kind of line break splits the text: CR LF counts as one, and vertical tab, form feed,
    // U+0085, U+2028 and U+2029 count too. Lines are trimmed, including no-break spaces, and blank
    // ones vanish, so a text of nothing but white space becomes empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("  Panier garni \t\n\nBouteille de cidre"), QStringLiteral("Panier garni\nBouteille de cidre")},
        {QStringLiteral("a\r\nb\rc\vd\fe"), QStringLiteral("a\nb\nc\nd\ne")},
        {QStringLiteral("a\u0085b\u2028c\u2029d"), QStringLiteral("a\nb\nc\nd")},
        {QStringLiteral("\u00a0Jambon\u202f\n \t \n"), QStringLiteral("Jambon")},
        {QStringLiteral(" \t\n\r\n\u00a0"), QString()},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(GameNightController::normalizedPrizeDetails(text), expected);
    }
}

TEST(PrizeEditing, APrizeIsAddedAfterTheGoalsOthers)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    h.makeNight();
    Target* goal = goalOf(h, 0, 0);
    // The gap between 1 and 4 tells the two numberings apart: the new prize gets order 5, one past
    // the highest, while the log calls it Lot 3 from its position among the goal's prizes.
    for (qint64 order : {1, 4}) {
        goal->appendPrize(h.context().make<Prize>(QString(), QStringLiteral("Lot"), QString(), std::nullopt, order));
    }
    h.engine().save();

    h.engine().addPrize(goal, QStringLiteral("  Panier garni \n\nBouteille de cidre"), false);
    EXPECT_EQ(lastLine(h), QStringLiteral("Lot 3 ajouté (1 ligne) : Panier garni · Bouteille de cidre"));
    EXPECT_EQ(h.engine().night()->sortedLog().back()->kind(), LogEventKind::prizeEdited);

    h.restart();
    const Prize* added = goalOf(h, 0, 0)->sortedPrizes().back();
    EXPECT_EQ(added->order(), 5);
    EXPECT_EQ(added->details(), QStringLiteral("Panier garni\nBouteille de cidre"));
    EXPECT_TRUE(added->title().isEmpty());
    EXPECT_TRUE(added->donor().isEmpty());
    EXPECT_EQ(added->imageName(), std::nullopt);
    EXPECT_TRUE(added->items().empty());
}

TEST(PrizeEditing, AClosedGoalsPrizesChangeOnlyWhenConfirmed)
{
    struct Case
    {
        TargetStatus status;
        bool confirmed;
        std::optional<LotoError::Case> refusal;
        const char* label;
    };
    // A null label marks a refused case. Confirmation matters just for closed and skipped goals:
    // the wonOpen row with confirmation gets the plain label, so the suffix depends on the goal's
    // status and not on the flag alone.
    const Case cases[] = {
        {TargetStatus::toPlay, false, std::nullopt, "Lot 1 ajouté (1 ligne) : Jambon"},
        {TargetStatus::inProgress, false, std::nullopt, "Lot 1 ajouté (1 ligne) : Jambon"},
        {TargetStatus::wonOpen, false, std::nullopt, "Lot 1 ajouté (1 ligne) : Jambon"},
        {TargetStatus::wonOpen, true, std::nullopt, "Lot 1 ajouté (1 ligne) : Jambon"},
        {TargetStatus::closed, false, LotoError::prizeLocked, nullptr},
        {TargetStatus::skipped, false, LotoError::prizeLocked, nullptr},
        {TargetStatus::closed,
         true,
         std::nullopt,
         "Lot 1 ajouté (1 ligne) : Jambon — modifié quand même après clôture"},
        {TargetStatus::skipped,
         true,
         std::nullopt,
         "Lot 1 ajouté (1 ligne) : Jambon — modifié quand même après clôture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawText(c.status).toStdString() + (c.confirmed ? " confirmed" : ""));
        EngineHarness h;
        h.makeNight();
        Target* goal = goalOf(h, 0, 0);
        setStatus(h, goal, c.status);
        EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(goal, QStringLiteral("Jambon"), c.confirmed); }), c.refusal);
        if (c.label) {
            EXPECT_EQ(lastLine(h), QString::fromUtf8(c.label));
        } else {
            // A refusal must leave neither a prize on the goal nor an unsaved change behind.
            EXPECT_TRUE(goal->prizes().empty());
            EXPECT_FALSE(h.context().hasPendingChanges());
        }
    }
}

TEST(PrizeEditing, ABlankTextIsRefusedFirst)
{
    EngineHarness h;
    h.makeNight();
    Target* goal = goalOf(h, 0, 0);
    setStatus(h, goal, TargetStatus::closed);
    // The goal is closed, so the unconfirmed call below breaks two rules at once; emptyPrizeTitle
    // shows that the text is checked before the lock.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(goal, QStringLiteral(" \n\t"), true); }),
              LotoError::emptyPrizeTitle);
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(goal, QStringLiteral(" \n\t"), false); }),
              LotoError::emptyPrizeTitle);
    EXPECT_TRUE(goal->prizes().empty());

    h.engine().addPrize(goal, QStringLiteral("Jambon"), true);
    Prize* prize = goal->prizes().front();
    EXPECT_EQ(lotoErrorOf([&] { h.engine().editPrize(prize, QString(), true); }), LotoError::emptyPrizeTitle);
    EXPECT_EQ(prize->details(), QStringLiteral("Jambon"));
}

TEST(PrizeEditing, EditingReplacesTheTextAndKeepsTheProducts)
{
    EngineHarness h(EngineHarness::StoreKind::file);
    h.makeNight(2);
    Target* goal = goalOf(h, 1, 2);
    Prize* prize = h.context().make<Prize>(
        QStringLiteral("Ancien titre"), QString(), QStringLiteral("Cave"), QStringLiteral("photo.png"), 1);
    goal->appendPrize(prize);
    auto* cider = h.context().make<InventoryProduct>(QStringLiteral("Bouteille de cidre"), 6, 4.5, QString());
    h.engine().night()->appendProduct(cider);
    placeUnits(h.context(), prize, cider, 2);
    h.engine().save();

    h.engine().editPrize(prize, QStringLiteral("Deux bouteilles\n de cidre "), false);
    // The log describes the prize by its items, 2 units of the product, even though the new text
    // says something else.
    EXPECT_EQ(lastLine(h), QStringLiteral("Lot 1 modifié (Carton plein) : 2 Bouteille de cidre"));
    h.restart();
    prize = goalOf(h, 1, 2)->prizes().front();
    // The old title is cleared because the new text replaces title and details together; items,
    // donor, image and order stay.
    EXPECT_TRUE(prize->title().isEmpty());
    EXPECT_EQ(prize->details(), QStringLiteral("Deux bouteilles\nde cidre"));
    EXPECT_EQ(prize->items().size(), 1u);
    EXPECT_EQ(prize->donor(), QStringLiteral("Cave"));
    EXPECT_EQ(prize->imageName(), QStringLiteral("photo.png"));
    EXPECT_EQ(prize->order(), 1);
}

TEST(PrizeEditing, EditingAClosedGoalsPrizeNeedsConfirmation)
{
    EngineHarness h;
    h.makeNight();
    Target* goal = goalOf(h, 0, 1);
    // The prize has to exist before the goal is skipped, since handWritten adds without
    // confirmation.
    Prize* prize = handWritten(h, goal);
    setStatus(h, goal, TargetStatus::skipped);

    EXPECT_EQ(lotoErrorOf([&] { h.engine().editPrize(prize, QStringLiteral("Rôti"), false); }), LotoError::prizeLocked);
    EXPECT_EQ(prize->details(), QStringLiteral("Jambon"));
    h.engine().editPrize(prize, QStringLiteral("Rôti"), true);
    EXPECT_EQ(lastLine(h), QStringLiteral("Lot 1 modifié (2 lignes) : Rôti — modifié quand même après clôture"));
}

TEST(PrizeEditing, APrizeOutsideTheOpenLotosGoalsIsLeftAlone)
{
    EngineHarness h;
    h.makeNight();
    Target* olderGoal = goalOf(h, 0, 0);
    Prize* olderPrize = handWritten(h, olderGoal);
    Prize* loose = h.context().make<Prize>(QString(), QStringLiteral("Sans tirage"), QString(), std::nullopt, 1);
    // The new loto becomes the open one, so the goal and prize fetched above now belong to another
    // loto.
    GameNight* open = h.engine().createNight(QStringLiteral("Suivant"), QString(), QDateTime(), true);
    const qint64 logged = open->logCounter();

    // Adding and editing differ here: adding to a foreign goal throws even when confirmed, while
    // editing a foreign or loose prize returns quietly and changes nothing.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(olderGoal, QStringLiteral("Rôti"), true); }),
              LotoError::prizeLocked);
    EXPECT_EQ(olderGoal->prizes().size(), 1u);
    h.engine().editPrize(olderPrize, QStringLiteral("Rôti"), true);
    EXPECT_EQ(olderPrize->details(), QStringLiteral("Jambon"));
    h.engine().editPrize(loose, QStringLiteral("Rôti"), true);
    EXPECT_EQ(loose->details(), QStringLiteral("Sans tirage"));
    // An unchanged counter shows that the ignored edits wrote no line to the open loto's log.
    EXPECT_EQ(open->logCounter(), logged);
}

TEST(PrizeEditing, TheEditingGuardComesFirst)
{
    EngineHarness h;
    // The null goal does no harm because the missing loto is reported before the goal is looked
    // at.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(nullptr, QStringLiteral("Jambon"), true); }),
              LotoError::noGameNight);
    h.makeNight()->setStatusRaw(QStringLiteral("closed"));
    Target* goal = goalOf(h, 0, 0);
    // Confirmation overrides a closed goal but not a closed loto.
    EXPECT_EQ(lotoErrorOf([&] { h.engine().addPrize(goal, QStringLiteral("Jambon"), true); }), LotoError::nightClosed);
}
