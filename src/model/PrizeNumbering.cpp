// Prize numbers run over the whole program, so they are found by walking it from the loto down.
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/Prize.h"
#include "model/Target.h"

#include <algorithm>

// The order is fixed by three levels: the games as given, each game's sorted targets, each
// target's sorted prizes. Prize::number() counts along it, so a change here renumbers the prizes.
std::vector<Prize*> allPrizes(const std::vector<Game*>& games)
{
    std::vector<Prize*> prizes;
    for (const Game* game : games) {
        for (const Target* target : game->sortedTargets()) {
            const std::vector<Prize*> ofTarget = target->sortedPrizes();
            prizes.insert(prizes.end(), ofTarget.begin(), ofTarget.end());
        }
    }
    return prizes;
}

std::optional<qint64> Prize::number() const
{
    const Game* game = m_target ? m_target->game() : nullptr;
    const GameNight* night = game ? game->night() : nullptr;
    // A prize has no number until its target, game and night are all linked.
    if (!night) {
        return std::nullopt;
    }
    const std::vector<Prize*> prizes = allPrizes(night->sortedGames());
    const auto found = std::find_if(prizes.begin(), prizes.end(), [this](const Prize* p) { return p->id() == id(); });
    if (found == prizes.end()) {
        return std::nullopt;
    }
    // Offsets start at 0 and numbers at 1: a prize with three before it gets 4.
    return found - prizes.begin() + 1;
}

QString Prize::summaryLine() const
{
    const std::optional<qint64> n = number();
    const QStringList lines = contentLines();
    // Without a number or any content the line reads "Lot : contenu à préciser".
    const QString head = n ? QStringLiteral("Lot ") + QString::number(*n) : QStringLiteral("Lot");
    const QString content = lines.isEmpty() ? QStringLiteral("contenu à préciser") : lines.join(QStringLiteral(" · "));
    return head + QStringLiteral(" : ") + content;
}
