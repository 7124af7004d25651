// The names under which people know a game: its part's number, its place in the part and its labels.
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"

#include <algorithm>

qint64 Game::partNumber() const
{
    if (!m_part) {
        // Without a part the game's own number stands in, which gives "Partie 7" in the short
        // labels too.
        return m_number;
    }
    // Parts left empty by moving their games away are not counted.
    if (const GameNight* night = m_part->night()) {
        // Counts by position, not by stored number: with parts of 2, 0 and 1 games, a game in the
        // last one gets 2.
        qint64 position = 0;
        for (const GamePart* part : night->sortedParts()) {
            if (part->games().empty()) {
                continue;
            }
            ++position;
            if (part->id() == m_part->id()) {
                return position;
            }
        }
    }
    // Reached when the part has no loto, or isn't found among the loto's parts.
    return m_part->number();
}

qint64 Game::numberInPart() const
{
    if (!m_part) {
        return 1;
    }
    const std::vector<Game*> games = m_part->sortedGames();
    const auto found = std::find_if(games.begin(), games.end(), [this](const Game* g) { return g->id() == id(); });
    // The distance from the start counts from 0, so the third game gives 2 + 1 = 3. A game missing
    // from the list reads as 1.
    return found == games.end() ? 1 : found - games.begin() + 1;
}

QString Game::label() const
{
    if (!m_part) {
        return QStringLiteral("Partie ") + QString::number(m_number);
    }
    return QStringLiteral("Partie %1 · jeu %2").arg(partNumber()).arg(numberInPart());
}

QString Game::labelInSentence() const
{
    // Swaps the first letter only, which relies on both forms of label() starting with "P".
    return QStringLiteral("p") + label().mid(1);
}

bool Game::sharesItsPart() const
{
    // False without a part, so callers then take the short form.
    return m_part && m_part->games().size() >= 2;
}

QString Game::compactLabel() const
{
    // For part 2, game 3: "Partie 2 · jeu 3" if the part has several games, "Partie 2" if it has
    // one.
    return sharesItsPart() ? label() : QStringLiteral("Partie ") + QString::number(partNumber());
}

QString Game::hallLabel() const
{
    // Follows the same choice as compactLabel(), so the hall and the other screens name a game
    // alike.
    return sharesItsPart() ? label().toUpper() : QStringLiteral("PARTIE ") + QString::number(partNumber());
}
