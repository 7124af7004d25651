/*
 * Checks one claimed card against the numbers out of the bowl and words the outcome in French.
 * CardCheck::of copies what it needs from the claim, its goal and its game. The verdict, the
 * colour band and the summary then work on that copy alone, so a check taken before a draw or an
 * undo does not follow it.
 */
#include "engine/CardCheck.h"

#include "engine/GameNightController.h"
#include "model/Claim.h"
#include "model/Game.h"
#include "model/Target.h"

#include <QStringList>

namespace
{
// No card is checked for an unlucky goal. Any other winning card shows exactly the numbers its goal needs
// drawn before a claim.
std::optional<qint64> numbersOnAWinningCard(TargetKind kind)
{
    // An empty result makes CardCheck::of give no check at all, which differs from a check whose
    // card is still incomplete.
    if (kind == TargetKind::unlucky) {
        return std::nullopt;
    }
    return GameNightController::minimumDraws(kind);
}

QString winningWord(TargetKind kind)
{
    switch (kind) {
    case TargetKind::oneLine:
        return QStringLiteral("Quine");
    case TargetKind::twoLines:
        return QStringLiteral("Double quine");
    default:
        return label(kind);
    }
}
} // namespace

QString numbersText(const QList<qint64>& numbers)
{
    QStringList texts;
    for (qint64 n : numbers) {
        texts.append(QString::number(n));
    }
    return texts.join(u' ');
}

std::optional<CardCheck> CardCheck::of(const Claim& claim, const std::set<qint64>& drawn)
{
    const Target* goal = claim.target();
    if (!goal) {
        return std::nullopt;
    }
    const std::optional<qint64> expected = numbersOnAWinningCard(goal->kind());
    if (!expected) {
        return std::nullopt;
    }
    CardCheck check;
    check.expected = *expected;
    check.numbers = claim.declaredNumbers();
    check.drawn = drawn;
    check.target = goal->kind();
    // A goal without a game keeps the defaults, one draw goal and an empty map, so tirageBand()
    // answers 0 for every number.
    if (const Game* game = goal->game()) {
        check.tirageOf = game->tirageByNumber();
        check.tirageCount = static_cast<int>(game->targets().size());
    }
    return check;
}

std::optional<QString> CardCheck::verdict() const
{
    // Completeness is tested before errors: with 4 numbers of 5 there is no verdict yet, even if
    // one of the 4 is not out. summary() names that number all the same.
    if (numbers.size() < expected) {
        return std::nullopt;
    }
    if (!numbersNotDrawn().isEmpty()) {
        return QStringLiteral("Erreur");
    }
    return winningWord(target) + QStringLiteral(" valide");
}

QList<qint64> CardCheck::numbersNotDrawn() const
{
    QList<qint64> missing;
    for (qint64 n : numbers) {
        if (!isDrawn(n)) {
            missing.append(n);
        }
    }
    return missing;
}

int CardCheck::tirageBand(qint64 number) const
{
    if (tirageCount <= 1 || !isDrawn(number)) {
        return 0;
    }
    const auto found = tirageOf.find(number);
    // Indexes start at 0 and bands at 1: index 0 gives band 1, index 2 gives 3, and index 4 would
    // give 5 but is capped at 3.
    return found == tirageOf.end() ? 0 : std::min(found->second + 1, 3);
}

QString CardCheck::summary() const
{
    if (numbers.isEmpty()) {
        return {};
    }
    const std::optional<QString> word = verdict();
    const QString status = word ? *word : QStringLiteral("contrôle incomplet %1/%2").arg(numbers.size()).arg(expected);
    const QList<qint64> missing = numbersNotDrawn();
    const QString missingPart =
        missing.isEmpty() ? QString() : QStringLiteral(", non sortis : ") + numbersText(missing);
    return QStringLiteral(" — carton contrôlé : ") + numbersText(numbers) + QStringLiteral(" (") + status +
           missingPart + u')';
}
