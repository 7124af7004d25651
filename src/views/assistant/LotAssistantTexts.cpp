/*
 * Turns the counts and flags of a lot assistant pass into the French sentences the organiser
 * reads, and decides whether a pass may be sent. The functions keep no state: a caller hands in
 * what it knows and can ask again at each refresh. The advice and the send rule are worked out
 * separately from the same kind of facts, so a new reason to refuse a pass has to be added to
 * both.
 */
#include "views/assistant/LotAssistantTexts.h"

#include "model/Text.h"
#include "services/LotAssistantError.h"
#include "services/LotAssistantFailure.h"

namespace
{
const QString changesNote =
    QStringLiteral("Les lots modifiés remplacent les lots actuels. «\u00A0Effacer les lots…\u00A0» et "
                   "«\u00A0Placer automatiquement\u00A0» restent possibles.");
const QString sendHelp =
    QStringLiteral("Envoyer les produits, les lots et vos consignes à l’IA, puis mettre à jour les lots");
} // namespace

LotAssistantAdvice lotAssistantAdvice(qint64 passesLeft, bool running, bool passed)
{
    // A count below zero also reads as none left. With 0 left and running true, the limit text is
    // returned, not the usual note.
    if (passesLeft <= 0) {
        return {QStringLiteral("Vous avez utilisé les %1 passes de ce loto. Les lots se modifient encore à la main, "
                               "par glisser-déposer.")
                    .arg(lotAssistantPassLimit),
                QStringLiteral("Plus de passe pour ce loto")};
    }
    if (running) {
        return {changesNote, sendHelp};
    }
    if (passed) {
        return {QStringLiteral("Les consignes et les lots n’ont pas changé depuis la dernière passe : modifiez les "
                               "consignes ou les lots pour relancer l’IA."),
                QStringLiteral("Rien n’a changé depuis la dernière passe")};
    }
    return {changesNote, sendHelp};
}

bool canSendLotAssistantPass(const LotAssistantSendState& state)
{
    return !state.running && !trimWhitespace(state.text).isEmpty() && !state.dictationActive && state.passesLeft > 0 &&
           !state.passed;
}

QString lotAssistantFailureText(const LotAssistantFailure& failure)
{
    // The test is on the failure's type, not on its wording; other types fall through to the
    // connection sentence with their message in brackets.
    if (failure.as<LotAssistantError>() || failure.as<LotoError>()) {
        return failure.message();
    }
    return QStringLiteral("L’IA n’a pas pu répondre (%1). Vérifiez la connexion internet, puis réessayez.")
        .arg(failure.message());
}

QString lotAssistantResultSummary(qsizetype changes)
{
    if (changes == 0) {
        return QStringLiteral("L’IA n’a modifié aucun lot.");
    }
    // 1 gives "1 lot" because %2 takes an empty string; 3 gives "3 lots".
    return QStringLiteral("L’IA a modifié %1 lot%2 : voici les produits retirés, ajoutés et gardés.")
        .arg(QString::number(changes), changes == 1 ? QString() : QStringLiteral("s"));
}

QString lotChangeTitle(const LotChange& change)
{
    // One arg call fills the three places together, so a "%1" inside a position or tirage stays as
    // typed; chained calls would replace it.
    return QStringLiteral("Lot %1 · %2 · %3").arg(QString::number(change.number), change.position, change.tirage);
}

QString lotChangeLineText(const LotChange::Line& line)
{
    // Zero and negative quantities also show the bare product name.
    if (line.quantity < 2) {
        return line.product;
    }
    return QStringLiteral("%1 × %2").arg(QString::number(line.quantity), line.product);
}

QString lotRestoreFailureText(const QString& message)
{
    return QStringLiteral("Les lots n’ont pas pu être rétablis : ") + message;
}
