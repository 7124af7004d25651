/*
 * Checks the French wording and the decision rules behind the lot assistant's sheet as plain
 * functions, with no widget, server or night involved. Tables of cases cover which note and help
 * apply and when a pass may be sent; the remaining tests compare whole sentences for failures and
 * for the changes made to lots. The comparisons are exact, so punctuation and no-break spaces
 * count.
 */
#include "views/assistant/LotAssistantTexts.h"

#include "services/LotAssistantFailure.h"

#include <gtest/gtest.h>

namespace
{
const QString changesNote =
    QStringLiteral("Les lots modifiés remplacent les lots actuels. «\u00A0Effacer les lots…\u00A0» et "
                   "«\u00A0Placer automatiquement\u00A0» restent possibles.");
const QString sendHelp =
    QStringLiteral("Envoyer les produits, les lots et vos consignes à l’IA, puis mettre à jour les lots");
const QString noPassNote = QStringLiteral(
    "Vous avez utilisé les 20 passes de ce loto. Les lots se modifient encore à la main, par glisser-déposer.");
const QString passedNote = QStringLiteral("Les consignes et les lots n’ont pas changé depuis la dernière passe : "
                                          "modifiez les consignes ou les lots pour relancer l’IA.");
} // namespace

// The rules are tried in order and the first that fits wins: no pass left, then a pass running,
// then a request already passed. Hence {0, true, true} still gives the no-pass note, {1, true,
// true} gives the normal note because the running pass hides the third rule, and {7, false, true}
// reaches the third one.
TEST(LotAssistantTextsTest, TheNoteAndHelpFollowTheRowsInTheirOrder)
{
    const struct
    {
        // A value below zero is treated like zero, as the row with -3 shows.
        qint64 left;
        bool running;
        bool passed;
        QString note;
        QString help;
    } cases[] = {
        {0, false, false, noPassNote, QStringLiteral("Plus de passe pour ce loto")},
        {0, true, true, noPassNote, QStringLiteral("Plus de passe pour ce loto")},
        {-3, false, false, noPassNote, QStringLiteral("Plus de passe pour ce loto")},
        {1, true, true, changesNote, sendHelp},
        {7, false, true, passedNote, QStringLiteral("Rien n’a changé depuis la dernière passe")},
        {20, false, false, changesNote, sendHelp},
    };
    for (const auto& c : cases) {
        // The three inputs are streamed after the comparison so that a failure tells which row of
        // the table it came from.
        EXPECT_EQ(lotAssistantAdvice(c.left, c.running, c.passed), (LotAssistantAdvice{c.note, c.help}))
            << c.left << " " << c.running << " " << c.passed;
    }
}

TEST(LotAssistantTextsTest, SendingNeedsAllFiveConditions)
{
    // The fields are, in order, pass running, text, dictation active, passes left and request
    // already passed. This state meets all the conditions and is the base of the table below.
    const LotAssistantSendState ready{false, QStringLiteral("Pas de vin"), false, 3, false};
    EXPECT_TRUE(canSendLotAssistantPass(ready));
    // Each row spoils one condition of the ready state, so a refusal can have no other cause.
    // There are six rows for five conditions because the text is tried both blank and empty. The
    // blank one contains U+2028, a line separator that must count as white space like a space or
    // tab.
    const struct
    {
        const char* what;
        LotAssistantSendState state;
    } refused[] = {
        {"a pass running", {true, QStringLiteral("Pas de vin"), false, 3, false}},
        {"blanks only", {false, QStringLiteral(" \n\t\u2028 "), false, 3, false}},
        {"an empty text", {false, QString(), false, 3, false}},
        {"a dictation active", {false, QStringLiteral("Pas de vin"), true, 3, false}},
        {"no pass left", {false, QStringLiteral("Pas de vin"), false, 0, false}},
        {"a request already passed", {false, QStringLiteral("Pas de vin"), false, 3, true}},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(canSendLotAssistantPass(c.state)) << c.what;
    }
}

// Errors of the assistant and of the loto already read as full sentences and pass through
// unchanged. Only a RemoteLotAssistantError is put in brackets inside the sentence about the
// connection, and it keeps its own full stop there, which explains the ".)." in the expected text.
TEST(LotAssistantTextsTest, OnlyTheWebClientsFailuresAreWrappedInTheConnectionSentence)
{
    EXPECT_EQ(lotAssistantFailureText(LotAssistantError(LotAssistantError::Case::nothingToFinalize)),
              QStringLiteral("Placez d’abord les produits dans les lots («\u00A0Placer automatiquement\u00A0»)."));
    EXPECT_EQ(lotAssistantFailureText(LotoError(LotoError::lotoAlreadyStarted)),
              QStringLiteral("Le loto a commencé : la préparation des lots (produits, répartition) est verrouillée."));
    // The reasons for a rejection follow the general sentence on a line of their own.
    EXPECT_EQ(lotAssistantFailureText(LotAssistantError::rejected({QStringLiteral("Lot inconnu : L9.")})),
              QStringLiteral("La proposition de l’IA ne respecte pas les règles, les lots n’ont pas été modifiés.\n"
                             "Lot inconnu : L9."));
    EXPECT_EQ(lotAssistantFailureText(RemoteLotAssistantError{QStringLiteral("network"), 0}),
              QStringLiteral("L’IA n’a pas pu répondre (Pas de connexion avec le site ludora. Vérifiez Internet, puis "
                             "réessayez.). Vérifiez la connexion internet, puis réessayez."));
    // The status matters as well as the code: with 429 the message speaks of high demand, yet the
    // advice about the connection still follows.
    EXPECT_EQ(lotAssistantFailureText(RemoteLotAssistantError{QStringLiteral("model"), 429}),
              QStringLiteral("L’IA n’a pas pu répondre (L’IA est très demandée en ce moment. Réessayez dans une "
                             "minute.). Vérifiez la connexion internet, puis réessayez."));
}

TEST(LotAssistantTextsTest, SummaryAndLinesForNoneOneAndThreeChanges)
{
    EXPECT_EQ(lotAssistantResultSummary(0), QStringLiteral("L’IA n’a modifié aucun lot."));
    EXPECT_EQ(lotAssistantResultSummary(1),
              QStringLiteral("L’IA a modifié 1 lot : voici les produits retirés, ajoutés et gardés."));
    EXPECT_EQ(lotAssistantResultSummary(3),
              QStringLiteral("L’IA a modifié 3 lots : voici les produits retirés, ajoutés et gardés."));

    // A quantity of 1 is left out, while 3 is written in front with a multiplication sign.
    EXPECT_EQ(lotChangeLineText({QStringLiteral("Vin"), 1}), QStringLiteral("Vin"));
    EXPECT_EQ(lotChangeLineText({QStringLiteral("Vin"), 3}), QStringLiteral("3 \u00d7 Vin"));
    // The label itself contains %1. If it were inserted before a later arg() call, that call would
    // replace the marker inside it, so the product's name must come out untouched.
    EXPECT_EQ(lotChangeLineText({QStringLiteral("Lot %1 & <b>"), 2}), QStringLiteral("2 \u00d7 Lot %1 & <b>"));

    LotChange change;
    change.number = 12;
    change.position = QStringLiteral("Partie 2 · jeu 1");
    change.tirage = QStringLiteral("Carton plein");
    // Number, position and draw are joined by middle dots. The position holds a middle dot of its
    // own, which is kept.
    EXPECT_EQ(lotChangeTitle(change), QStringLiteral("Lot 12 \u00b7 Partie 2 · jeu 1 \u00b7 Carton plein"));
    EXPECT_EQ(lotRestoreFailureText(QStringLiteral("Aucune soirée n’est ouverte.")),
              QStringLiteral("Les lots n’ont pas pu être rétablis : Aucune soirée n’est ouverte."));
}
