/*
 * Checks the French wording and the small decisions shown on the claim cards. The first three
 * tests pass plain values and compare whole results, text and verdict together. The last two need
 * real model objects: one edits a single claim step by step and rereads its texts, the other walks
 * through the goals of a two-game night. Because state carries over from one check to the next in
 * those two, the order of their lines matters.
 */
#include "views/claim/ClaimTexts.h"

#include "model/Claim.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "support/ProgramBuilder.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "PlayHelpers.h"

TEST(ClaimTextsTest, TheDrawRuleTellsWhetherEnoughNumbersAreOut)
{
    struct Case
    {
        TargetKind kind;
        qint64 drawn;
        bool enough;
        DrawRule expected;
    };
    // The unlucky game passes even with enough set to false, since its card is judged by the rule
    // announced in the hall. For the line goals the verdict follows that flag: 12 draws against a
    // minimum of 10 pass, 3 against 5 do not.
    const Case cases[] = {
        {TargetKind::unlucky,
         1,
         false,
         {QStringLiteral(
              "1 numéros tirés · partie «\u00A0malchanceux\u00A0» : vérifiez le carton selon la règle annoncée en "
              "salle."),
          true}},
        {TargetKind::twoLines,
         12,
         true,
         {QStringLiteral("12 numéros tirés · minimum 10 pour 2 lignes : le gain peut être validé"), true}},
        {TargetKind::oneLine,
         3,
         false,
         {QStringLiteral("Seulement 3 numéros tirés : il en faut au moins 5 pour 1 ligne. Le gain ne peut pas être "
                         "validé : rejetez la réclamation."),
          false}},
    };
    for (const Case& c : cases) {
        // The minimum comes from the controller, so the 10 and 5 in the texts also pin its values.
        EXPECT_EQ(drawRule(c.kind, c.drawn, GameNightController::minimumDraws(c.kind), c.enough), c.expected)
            << c.drawn;
    }
}

TEST(ClaimTextsTest, TheValidationRuleReadsTopToBottom)
{
    const QString notEnough = QStringLiteral("Pas assez de numéros tirés pour ce tirage.");
    const QString validates = QStringLiteral("Valide le gain : le tirage reste en pause jusqu’à sa clôture.");
    struct Case
    {
        bool check;
        bool enough;
        qint64 declared;
        qint64 notOut;
        ValidationRule expected;
    };
    // The first rule that applies wins. Too few draws blocks even a complete card; with the check
    // off, nothing else is asked. Then a number that is not out is reported, and last an
    // incomplete card. With 5 read and 1 not out, the answer is therefore to reject, not to click
    // more numbers.
    const Case cases[] = {
        {false, false, 0, 0, {false, notEnough}},
        {false, true, 0, 0, {true, validates}},
        {true, false, 5, 0, {false, notEnough}},
        {true,
         true,
         5,
         1,
         {false,
          QStringLiteral("Un numéro lu n’est pas sorti : rejetez la réclamation (ou corrigez un mauvais clic).")}},
        {true, true, 5, 0, {true, validates}},
        {true,
         true,
         4,
         0,
         {false,
          QStringLiteral("Cliquez les 5 numéros lus sur le carton : le bouton s’active quand ils sont tous sortis.")}},
    };
    for (const Case& c : cases) {
        // The fixed 5 is how many numbers the goal asks for, so 4 read is one short.
        EXPECT_EQ(validationRule(c.check, c.enough, c.declared, 5, c.notOut), c.expected)
            << c.check << c.enough << c.declared << c.notOut;
    }
}

TEST(ClaimTextsTest, CountsAndAutomaticReasonsTakeThePluralFromTwo)
{
    EXPECT_EQ(numbersToReadText(1), QStringLiteral("Encore 1 numéro à lire"));
    EXPECT_EQ(numbersToReadText(3), QStringLiteral("Encore 3 numéros à lire"));
    EXPECT_EQ(automaticReason({}), QString());
    EXPECT_EQ(automaticReason({80}), QStringLiteral("numéro non sorti : 80"));
    // The numbers keep the order given: 80 stays ahead of 12.
    EXPECT_EQ(automaticReason({80, 12}), QStringLiteral("numéros non sortis : 80, 12"));
}

TEST(ClaimTextsTest, TheWinnersInitialAndDetailLine)
{
    EngineHarness h;
    startNight(h);
    // The claim is opened after some draws, as the detail line below speaks of drawn numbers.
    drawRun(h, 1, 5);
    Claim* claim = h.engine().startClaim();

    struct Initial
    {
        QString name;
        QString table;
        QString expected;
    };
    // The name comes first, without its leading blanks and in capitals, accents included. Without
    // a usable name, a table gives "#" and nothing at all gives "?". The table is not trimmed: a
    // single space still counts as one in the last case.
    const Initial initials[] = {
        {QString(), QString(), QStringLiteral("?")},
        {QString(), QStringLiteral("4"), QStringLiteral("#")},
        {QStringLiteral(" \télodie"), QString(), QStringLiteral("É")},
        {QStringLiteral("martine"), QStringLiteral("4"), QStringLiteral("M")},
        {QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("#")},
    };
    for (const Initial& c : initials) {
        // Name and table are both set on each pass because the same claim is reused.
        claim->setName(c.name);
        claim->setTable(c.table);
        EXPECT_EQ(winnerInitial(*claim), c.expected) << c.name.toStdString();
    }

    // The trigger draw is set when the claim is opened; the time once it is decided (20:05 UTC is 21:05 here).
    claim->setTriggerDrawValue(std::nullopt);
    // Only the noun changes with the count; "tirés" stays plural, even after 0 or 1.
    EXPECT_EQ(winDetailLine(*claim, 1), QStringLiteral("1 numéro tirés"));
    EXPECT_EQ(winDetailLine(*claim, 23), QStringLiteral("23 numéros tirés"));
    claim->setTriggerDrawValue(42);
    EXPECT_EQ(winDetailLine(*claim, 0), QStringLiteral("Sur le 42 · 0 numéro tirés"));
    // In mid-March French summer time has not begun, so the shown time is one hour ahead of UTC,
    // not two.
    claim->setDecidedAt(QDateTime(QDate(2026, 3, 14), QTime(20, 5), Qt::UTC));
    EXPECT_EQ(winDetailLine(*claim, 42), QStringLiteral("Validé à 21:05 sur le 42 · 42 numéros tirés"));
    // The time and the trigger number are independent parts: either can be left out without
    // leaving a stray "sur le".
    claim->setTriggerDrawValue(std::nullopt);
    EXPECT_EQ(winDetailLine(*claim, 2), QStringLiteral("Validé à 21:05 · 2 numéros tirés"));
}

TEST(ClaimTextsTest, WhatComesNextAfterAWonGoal)
{
    EngineHarness h;
    GameNight* night = h.makeNight(2);
    Game* first = night->sortedGames().front();
    Game* second = night->sortedGames().back();
    Target* oneLine = targetOfOrder(first, 1);
    Target* twoLines = targetOfOrder(first, 2);
    Target* fullCard = targetOfOrder(first, 3);

    // The next goal without a prize: its kind and "lot à préciser", no contents line.
    NextSteps next = nextSteps(*oneLine, 7, false, second);
    // The flag is false, so the bowl goes on with its 7 numbers; passing true below sends it back
    // to 0.
    EXPECT_EQ(next,
              (NextSteps{QStringLiteral("2 LIGNES · lot à préciser"),
                         QString(),
                         QStringLiteral("Le bol continue : les 7 numéros restent sortis.")}));
    Prize* prize = h.context().make<Prize>(
        QString(), QStringLiteral("Panier garni\nBouteille de cidre"), QString(), std::nullopt, 1);
    twoLines->appendPrize(prize);
    next = nextSteps(*oneLine, 1, true, second);
    // The number is read from the prize once it has been appended, so the test does not depend on
    // how prizes are numbered.
    EXPECT_EQ(next.heading, QStringLiteral("2 LIGNES · Lot ") + QString::number(*prize->number()));
    // The lines of the prize become one line, joined by commas.
    EXPECT_EQ(next.detail, QStringLiteral("Panier garni, Bouteille de cidre"));
    EXPECT_EQ(next.bowl, QStringLiteral("Le bol repart à 0 : les 1 numéro sortis sont remis en jeu."));
    EXPECT_EQ(nextSteps(*oneLine, 7, true, second).bowl,
              QStringLiteral("Le bol repart à 0 : les 7 numéros sortis sont remis en jeu."));

    // A closed goal is passed over, and a status text that names none counts as playable.
    twoLines->setStatus(TargetStatus::closed);
    // From the first goal, the closed second one is skipped and the third is returned.
    EXPECT_EQ(nextPlayableTarget(*oneLine), fullCard);
    fullCard->setStatusRaw(QStringLiteral("bientôt"));
    EXPECT_EQ(nextPlayableTarget(*oneLine), fullCard);

    // After the last goal: the end of the game, then the next one or the end of the program.
    next = nextSteps(*fullCard, 30, false, second);
    // The bowl line is empty here because the detail already announces a full bowl for the next
    // game.
    EXPECT_EQ(next,
              (NextSteps{QStringLiteral("Fin de la partie 1 · jeu 1"),
                         QStringLiteral("Puis partie 2 · jeu 1 (classique), avec un bol plein (90 numéros)."),
                         QString()}));
    EXPECT_EQ(nextSteps(*fullCard, 30, false, nullptr).detail,
              QStringLiteral("C’est la dernière partie du programme."));
}
