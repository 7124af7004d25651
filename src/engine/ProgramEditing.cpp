// The program of parts and games: adding, removing, moving and renumbering them, and how complete it is.

#include "engine/GameNightController.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeImages.h"
#include "model/Saturating.h"
#include "model/Target.h"

#include <array>

namespace
{
// A status text other than the three later ones counts as upcoming.
bool hasNoPlay(const Game* game)
{
    // A game without draws is still ruled out once its status has moved on, for example to
    // notPlayed.
    return game->draws().empty() && game->status() == GameStatus::upcoming;
}

// One item or one content line is enough for a prize to count as filled.
bool isEmptyPrize(const Prize* prize)
{
    return prize->items().empty() && prize->contentLines().isEmpty();
}

// The ready-made program: three parts, fifteen games, thirty-one draw goals.
const std::array<std::vector<GameFormat>, 3>& completeLotoParts()
{
    using enum GameFormat;
    static const std::array<std::vector<GameFormat>, 3> parts{{
        {classic, classic, classic, fullCardOnly},
        {classic, classic, classic, fullCardOnly},
        {classic, classic, unlucky, fullCardOnly, fullCardOnly, fullCardOnly, fullCardOnly},
    }};
    return parts;
}

// Records match by id, not by address. The -1 for a missing record is passed on to movedIndex,
// which turns it into no position.
template <class T> std::ptrdiff_t indexById(const std::vector<T*>& list, const T* record)
{
    const auto found = std::find_if(list.begin(), list.end(), [record](const T* r) { return r->id() == record->id(); });
    return found == list.end() ? -1 : found - list.begin();
}

// The position offset steps away from index, or none when it leaves the list (or index is none).
std::optional<std::ptrdiff_t> movedIndex(std::ptrdiff_t index, qint64 offset, std::size_t size)
{
    // In a list of three, index 0 with offset -1 gives -1 and index 2 with offset 1 gives 3; both
    // are refused rather than clamped to the nearest end.
    const qint64 target = index + offset;
    if (index < 0 || target < 0 || target >= static_cast<qint64>(size)) {
        return std::nullopt;
    }
    return static_cast<std::ptrdiff_t>(target);
}
} // namespace

// One game that has a draw or has left upcoming locks the whole program, not just itself. A night
// without games is editable, since all_of holds on an empty list.
bool GameNightController::programEditable() const
{
    if (!m_night) {
        return false;
    }
    const auto& games = m_night->games();
    return std::all_of(games.begin(), games.end(), hasNoPlay);
}

// Without a night the part is still made, but it is attached to nothing.
GamePart* GameNightController::makePartFor(GameNight* night)
{
    qint64 highest = 0;
    if (night) {
        for (const GamePart* part : night->parts()) {
            highest = std::max(highest, part->order());
        }
    }
    // Counts on from the highest order, not from the number of parts: orders 1, 2 and 5 give 6,
    // which cannot clash with an existing part. A night without parts starts at 1.
    const qint64 next = saturatingAdd(highest, 1);
    GamePart* part = m_context.make<GamePart>(next, next);
    if (night) {
        night->appendPart(part);
    }
    return part;
}

GamePart* GameNightController::newPart()
{
    return makePartFor(m_night);
}

// Each game without a part gets a new part of its own, placed after the existing ones. Going
// through the games in sorted order gives the earlier game the earlier part.
void GameNightController::assignPartsToGames(GameNight* night)
{
    for (Game* game : night->sortedGames()) {
        if (!game->part()) {
            makePartFor(night)->appendGame(game);
        }
    }
}

// Brings part and game numbers back to 1, 2, 3… after a change in the program. It does nothing,
// without an error, once the program is locked, so callers may run it after any addition.
void GameNightController::renumberProgram()
{
    // Numbers never change once a game has started: the journal and the printed vouchers use them.
    if (!programEditable()) {
        return;
    }
    // Has to come first: the loops below reach games only through their parts, so a game without
    // one would keep its old number.
    assignPartsToGames(m_night);
    qint64 partIndex = 0;
    qint64 gameIndex = 0;
    // Part numbers and game numbers are counted separately, and the game count runs on from part
    // to part: parts of three and two games hold games 1 to 3 and 4 to 5.
    for (GamePart* part : m_night->sortedParts()) {
        ++partIndex;
        part->setNumber(partIndex);
        part->setOrder(partIndex);
        for (Game* game : part->sortedGames()) {
            ++gameIndex;
            game->setNumber(gameIndex);
            game->setOrder(gameIndex);
        }
    }
    // Read again after the renumbering, so that the first game of the new order becomes the
    // current one. An empty program has no current game.
    const std::vector<Game*> program = m_night->sortedGames();
    m_night->setCurrentGameID(program.empty() ? std::nullopt : std::optional<QUuid>(program.front()->id()));
}

bool GameNightController::belongsToOpenNight(const GamePart* part) const
{
    return part && m_night && !part->isDeleted() && part->night() == m_night;
}

// The stricter check, for removals and moves: they are refused as soon as any game has been
// played. Additions only ask for an editable night, so they remain possible during play.
GameNight* GameNightController::requireEditableProgram()
{
    GameNight* night = requireEditableNight();
    if (!programEditable()) {
        throw LotoError(LotoError::gameNotEditable);
    }
    return night;
}

GamePart* GameNightController::addPart()
{
    requireEditableNight();
    GamePart* part = newPart();
    // Comes before the journal line, which quotes the number the part ends up with.
    renumberProgram();
    appendLog(LogEventKind::program, QStringLiteral("Partie %1 ajoutée au programme").arg(part->number()));
    save();
    return part;
}

std::vector<GamePart*> GameNightController::addCompleteLoto()
{
    requireEditableNight();
    std::vector<GamePart*> parts;
    qint64 games = 0;
    for (const std::vector<GameFormat>& formats : completeLotoParts()) {
        GamePart* part = newPart();
        for (GameFormat format : formats) {
            // The next number is asked for again on each turn, because the highest one changes as
            // games are added.
            insertGame(nextGameNumber(), format, part);
            ++games;
        }
        parts.push_back(part);
    }
    renumberProgram();
    appendLog(LogEventKind::program,
              QStringLiteral("Loto complet ajouté au programme : %1 parties, %2 jeux").arg(parts.size()).arg(games));
    save();
    return parts;
}

Game* GameNightController::addGame(GameFormat format, GamePart* part)
{
    requireEditableNight();
    // Checked before the game is made, so that a refusal leaves nothing behind.
    if (!belongsToOpenNight(part)) {
        throw LotoError(LotoError::gameNotEditable);
    }
    Game* game = insertGame(nextGameNumber(), format, part);
    renumberProgram();
    save();
    return game;
}

// Call it before removing the game: it finds the image names through the goals and prizes that the
// removal takes away. It also needs an open night, whose id it reads.
void GameNightController::deletePrizeImagesOf(const Game* game)
{
    for (const Target* target : game->targets()) {
        for (const Prize* prize : target->prizes()) {
            if (prize->imageName()) {
                deletePrizeImage(m_dataLocation, *prize->imageName(), m_night->id());
            }
        }
    }
}

void GameNightController::removePart(GamePart* part)
{
    requireEditableProgram();
    if (!belongsToOpenNight(part)) {
        throw LotoError(LotoError::gameNotEditable);
    }
    // Kept for the journal line, which is written when the part is already gone.
    const qint64 number = part->number();
    // The store's delete rules take the draw goals, prizes, prize items and claims with each game.
    const std::vector<Game*> games = part->games();
    // Walks the copy taken above, because each removal changes the part's own list.
    for (Game* game : games) {
        deletePrizeImagesOf(game);
        m_context.remove(game);
    }
    m_context.remove(part);
    renumberProgram();
    appendLog(LogEventKind::program, QStringLiteral("Partie %1 retirée du programme").arg(number));
    save();
}

void GameNightController::removeGame(Game* game)
{
    requireEditableProgram();
    if (!belongsToOpenNight(game)) {
        throw LotoError(LotoError::gameNotEditable);
    }
    deletePrizeImagesOf(game);
    // Named as the organiser saw it before the removal renumbers the program.
    const QString label =
        QStringLiteral("Partie %1 · jeu %2").arg(game->part() ? game->part()->number() : 0).arg(game->numberInPart());
    m_context.remove(game);
    renumberProgram();
    appendLog(LogEventKind::program, label + QStringLiteral(" retirée du programme"));
    save();
}

void GameNightController::movePart(GamePart* part, qint64 offset)
{
    GameNight* night = requireEditableProgram();
    if (!belongsToOpenNight(part)) {
        return;
    }
    std::vector<GamePart*> parts = night->sortedParts();
    const std::ptrdiff_t from = indexById(parts, part);
    const std::optional<std::ptrdiff_t> to = movedIndex(from, offset, parts.size());
    if (!to) {
        return;
    }
    // The two parts trade places and those between them stay put: moving A by 2 in A B C gives C B
    // A.
    std::swap(parts[from], parts[*to]);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->setOrder(static_cast<qint64>(i) + 1);
    }
    // The games follow their parts here: if a part of three games trades places with a following
    // part of two, the latter's games become 1 and 2.
    renumberProgram();
    save();
}

void GameNightController::moveGame(Game* game, qint64 offset)
{
    requireEditableProgram();
    // A game outside any part has no neighbours to trade with, so this is an error, whereas a move
    // past either end of the part is ignored.
    if (game && !game->part()) {
        throw LotoError(LotoError::gameNotEditable);
    }
    if (!belongsToOpenNight(game)) {
        return;
    }
    std::vector<Game*> games = game->part()->sortedGames();
    const std::ptrdiff_t from = indexById(games, game);
    const std::optional<std::ptrdiff_t> to = movedIndex(from, offset, games.size());
    if (!to) {
        return;
    }
    // The part keeps its set of orders; only the two games exchange places in it.
    std::vector<qint64> orders;
    for (const Game* g : games) {
        orders.push_back(g->order());
    }
    std::sort(orders.begin(), orders.end());
    // With games A B C on orders 4, 5 and 6, moving A by 1 gives B A C, and the loop below hands
    // out 4, 5 and 6 in that sequence.
    std::swap(games[from], games[*to]);
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i]->setOrder(orders[i]);
    }
    renumberProgram();
    save();
}

// A night without games is incomplete, and so is one with an empty part, a goal without prizes or
// a prize without content.
bool GameNightController::programComplete() const
{
    if (!m_night || m_night->games().empty()) {
        return false;
    }
    const auto& parts = m_night->parts();
    if (std::any_of(parts.begin(), parts.end(), [](const GamePart* p) { return p->games().empty(); })) {
        return false;
    }
    for (const Game* game : m_night->games()) {
        for (const Target* target : game->targets()) {
            const auto& prizes = target->prizes();
            if (prizes.empty() || std::any_of(prizes.begin(), prizes.end(), isEmptyPrize)) {
                return false;
            }
        }
    }
    return true;
}

// Goals that have no prize at all are not counted, so a result of 0 does not mean that
// programComplete holds.
qint64 GameNightController::emptyPrizeCount() const
{
    if (!m_night) {
        return 0;
    }
    const std::vector<Prize*> prizes = allPrizes(m_night->games());
    return std::count_if(prizes.begin(), prizes.end(), isEmptyPrize);
}
