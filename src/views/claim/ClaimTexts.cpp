/*
 * Turns a claim, its goal and a few counts into the French wording of the verification and win
 * cards. The functions keep no state and change nothing in the model: the caller passes in what
 * has been counted and decided. Where a text goes with a decision, both come back in one struct,
 * so a colour or a button cannot disagree with the words beside it. A missing goal is read as a
 * full card throughout, and missing games, prizes or draws have their own fallback wording.
 */
#include "views/claim/ClaimTexts.h"

#include "app/StepLabels.h"
#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Prize.h"
#include "model/Target.h"
#include "model/Text.h"
#include "views/play/PlayTexts.h"

namespace
{
const QString separator = QStringLiteral(" · ");

QString joinedNumbers(const QList<qint64>& numbers)
{
    QStringList texts;
    for (const qint64 number : numbers) {
        texts << QString::number(number);
    }
    return texts.join(QStringLiteral(", "));
}

// "partie 2 · jeu 1": a game's label inside a sentence (labels always begin with "Partie").
QString inSentence(const QString& label)
{
    // An empty label is returned as it is, because the replacement would otherwise leave a lone
    // "p" in the sentence.
    return label.isEmpty() ? label : QLatin1Char('p') + label.mid(1);
}

QString numbersWord(qint64 count)
{
    // French keeps the singular for 0 as well as for 1, so the plural starts at 2.
    return count >= 2 ? QStringLiteral("numéros") : QStringLiteral("numéro");
}
} // namespace

qint64 minimumDrawsFor(const Target* target)
{
    // The count comes from the controller, so the cards quote the engine's own minimum and hold no
    // second table of it.
    return GameNightController::minimumDraws(target ? target->kind() : TargetKind::fullCard);
}

QString claimCardTitle(const Target* target)
{
    // Goal and game can be missing independently: a goal without a game still shows its own kind,
    // as in "Partie · 1 LIGNE".
    const Game* game = target ? target->game() : nullptr;
    const TargetKind kind = target ? target->kind() : TargetKind::fullCard;
    return (game ? game->label() : QStringLiteral("Partie")) + separator + label(kind).toUpper();
}

QString prizeNumbersText(const Target* target, const QString& none)
{
    QStringList numbers;
    // The empty vector stands in for a missing goal, so the loop simply does not run and `none` is
    // returned below.
    for (const Prize* prize : target ? target->sortedPrizes() : std::vector<Prize*>{}) {
        const std::optional<qint64> number = prize->number();
        numbers << (number ? QStringLiteral("Lot %1").arg(*number) : QStringLiteral("Lot"));
    }
    return numbers.isEmpty() ? none : numbers.join(QStringLiteral(", "));
}

QStringList prizeContentTexts(const Target* target)
{
    QStringList texts;
    for (const Prize* prize : target ? target->sortedPrizes() : std::vector<Prize*>{}) {
        // A prize without content lines still adds an empty text. The list is therefore empty
        // exactly when there is no prize, which VerificationSheet uses to hide its label.
        texts << prize->contentLines().join(QStringLiteral(", "));
    }
    return texts;
}

QString claimCallLine(const Claim& claim)
{
    const std::optional<qint64> trigger = claim.triggerDrawValue();
    // A claim without a trigger draw shows a dash in place of the number. The no-break spaces keep
    // the guillemets on the same line as their word when the label wraps.
    return QStringLiteral("Annonce sur le ") + (trigger ? QString::number(*trigger) : QStringLiteral("—")) +
           QStringLiteral(", à ") + frenchTwoDigitTime(claim.timestamp()) +
           QStringLiteral(" · la salle voit «\u00A0VÉRIFICATION\u00A0»");
}

DrawRule drawRule(TargetKind kind, qint64 drawn, qint64 minimum, bool enough)
{
    const QString count = QString::number(drawn);
    // This kind is judged by a person against the rule announced in the hall, so the line is good
    // whatever `minimum` and `enough` say. That concerns this line alone: validationRule receives
    // `enough` separately.
    if (kind == TargetKind::unlucky) {
        return {count +
                    QStringLiteral(" numéros tirés · partie «\u00A0malchanceux\u00A0» : vérifiez le carton selon la "
                                   "règle annoncée en salle."),
                true};
    }
    const QString kindText = label(kind).toLower();
    // `enough` is taken as given and not worked out from `drawn` and `minimum`. With 12 drawn, a
    // minimum of 15 and `enough` false, the text says "Seulement 12 numéros tirés : il en faut au
    // moins 15".
    if (enough) {
        return {count + QStringLiteral(" numéros tirés · minimum ") + QString::number(minimum) +
                    QStringLiteral(" pour ") + kindText + QStringLiteral(" : le gain peut être validé"),
                true};
    }
    return {QStringLiteral("Seulement ") + count + QStringLiteral(" numéros tirés : il en faut au moins ") +
                QString::number(minimum) + QStringLiteral(" pour ") + kindText +
                QStringLiteral(". Le gain ne peut pas être validé : rejetez la réclamation."),
            false};
}

ValidationRule validationRule(bool checkPresent, bool enough, qint64 declared, qint64 expected, qint64 notOut)
{
    const QString notEnough = QStringLiteral("Pas assez de numéros tirés pour ce tirage.");
    const QString validates = QStringLiteral("Valide le gain : le tirage reste en pause jusqu’à sa clôture.");
    // The tests run from the most basic obstacle to the last one, and the first that fails gives
    // the help text. Too few draws wins over a card that has been read completely.
    if (!enough) {
        return {false, notEnough};
    }
    if (!checkPresent) {
        return {true, validates};
    }
    // With 9 of 10 numbers read the help asks for the rest, even if one of the 9 is not out; that
    // is reported once the tenth is read.
    if (declared < expected) {
        return {false,
                QStringLiteral("Cliquez les ") + QString::number(expected) +
                    QStringLiteral(" numéros lus sur le carton : le bouton s’active quand ils sont tous sortis.")};
    }
    if (notOut > 0) {
        return {false,
                QStringLiteral("Un numéro lu n’est pas sorti : rejetez la réclamation (ou corrigez un mauvais clic).")};
    }
    return {true, validates};
}

QString numbersToReadText(qint64 missing)
{
    return QStringLiteral("Encore ") + QString::number(missing) + u' ' + numbersWord(missing) +
           QStringLiteral(" à lire");
}

QString automaticReason(const QList<qint64>& notOut)
{
    // Callers write the result straight into the reason field, so an empty text here clears it.
    if (notOut.isEmpty()) {
        return QString();
    }
    return (notOut.size() == 1 ? QStringLiteral("numéro non sorti : ") : QStringLiteral("numéros non sortis : ")) +
           joinedNumbers(notOut);
}

QString winnerInitial(const Claim& claim)
{
    // The name is trimmed before the test, so one made of spaces counts as no name and falls
    // through to the table.
    const QString name = trimSpacesAndTabs(claim.name());
    if (!name.isEmpty()) {
        // A letter with its accent, or a surrogate pair, stays whole.
        const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
        return name.left(length).toUpper();
    }
    return claim.table().isEmpty() ? QStringLiteral("?") : QStringLiteral("#");
}

QString winDetailLine(const Claim& claim, qint64 numbersOut)
{
    QStringList first;
    if (const std::optional<QDateTime>& decided = claim.decidedAt()) {
        first << QStringLiteral("Validé à ") + frenchTwoDigitTime(*decided);
    }
    if (const std::optional<qint64> trigger = claim.triggerDrawValue()) {
        // The capital depends on what stands before it: "Validé à 21:05 sur le 42" with a decision
        // time, "Sur le 42" without one.
        first << (first.isEmpty() ? QStringLiteral("Sur le ") : QStringLiteral("sur le ")) + QString::number(*trigger);
    }
    QStringList parts;
    if (!first.isEmpty()) {
        parts << first.join(u' ');
    }
    // Only the noun follows the count: "1 numéro tirés" is the line's fixed wording.
    parts << QString::number(numbersOut) + u' ' + numbersWord(numbersOut) + QStringLiteral(" tirés");
    return parts.join(separator);
}

const Target* nextPlayableTarget(const Target& target)
{
    const Game* game = target.game();
    if (!game) {
        return nullptr;
    }
    // The first match is returned, so the result follows the order of sortedTargets(). The strict
    // comparison passes over the goal itself and one that shares its order.
    for (const Target* other : game->sortedTargets()) {
        // A status text that names no status counts as playable.
        const QString& status = other->statusRaw();
        if (other->order() > target.order() && status != rawText(TargetStatus::closed) &&
            status != rawText(TargetStatus::skipped)) {
            return other;
        }
    }
    return nullptr;
}

NextSteps nextSteps(const Target& target, qint64 numbersOut, bool bowlRefills, const Game* nextGame)
{
    const QString count = QString::number(numbersOut) + u' ' + numbersWord(numbersOut);
    // A goal left in the same game takes precedence, and `nextGame` is then not looked at.
    if (const Target* next = nextPlayableTarget(target)) {
        NextSteps steps;
        steps.heading =
            label(next->kind()).toUpper() + separator + prizeNumbersText(next, QStringLiteral("lot à préciser"));
        // Without prizes the heading already says "lot à préciser", and the detail stays empty so
        // that its line is not shown.
        if (!next->sortedPrizes().empty()) {
            steps.detail = prizeContentTexts(next).join(QStringLiteral(", "));
        }
        steps.bowl =
            bowlRefills
                ? QStringLiteral("Le bol repart à 0 : les ") + count + QStringLiteral(" sortis sont remis en jeu.")
                : QStringLiteral("Le bol continue : les ") + count + QStringLiteral(" restent sortis.");
        return steps;
    }
    // From here on the game has no goal left to play, so `bowl` stays empty; the refill is told in
    // the detail line instead.
    const Game* game = target.game();
    NextSteps steps;
    steps.heading = QStringLiteral("Fin de la ") + (game ? game->labelInSentence() : QStringLiteral("partie"));
    // The play step's title of the next game, "Partie 3 · jeu 1 (classique)", inside the sentence.
    steps.detail = nextGame ? QStringLiteral("Puis ") + inSentence(playTitle(nextGame)) +
                                  QStringLiteral(", avec un bol plein (90 numéros).")
                            : QStringLiteral("C’est la dernière partie du programme.");
    return steps;
}
