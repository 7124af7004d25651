/*
 * Ties a night to its games, parts, journal entries and products, and answers questions about the
 * evening from them. Any of these lists may still be in the store, so the append and remove
 * methods and the sorted views first make sure their list is in memory: loadRecords() serves
 * games, parts and products, loadLog() the journal. Links change through relink, which is given
 * both the child's pointer and the night's list. The two counts avoid a load by falling back on
 * m_storedShape.
 */
#include "model/GameNight.h"

#include "model/Clock.h"
#include "model/Game.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Sorting.h"

// Leaves the fields at their header defaults, so volume and numbersPerLine are 0 here, not 0.8 and
// 5, and createdAt stays null.
GameNight::GameNight(ObjectContext& context)
    : Record(context)
{}

GameNight::GameNight(
    ObjectContext& context, const QString& title, const QString& venue, const QDateTime& date, bool imported)
    : Record(context)
    , m_title(title)
    , m_venue(venue)
    , m_date(date)
    , m_publicThemeRaw(QStringLiteral("dark"))
    , m_volume(0.8)
    , m_numbersPerLine(5)
    , m_linesPerCard(3)
    , m_createdAt(context.clock().now())
    , m_statusRaw(QStringLiteral("running"))
    , m_imported(imported)
{}

void GameNight::appendGame(Game* game)
{
    // Loading comes before linking, so that the game joins the full list and not one still waiting
    // to be filled from the store.
    loadRecords();
    relink(game, &Game::m_night, &GameNight::m_games, this);
}

void GameNight::removeGame(Game* game)
{
    loadRecords();
    // A game that hangs on another night, or on none, is left as it is.
    if (game->m_night == this) {
        relink(game, &Game::m_night, &GameNight::m_games, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendPart(GamePart* part)
{
    loadRecords();
    relink(part, &GamePart::m_night, &GameNight::m_parts, this);
}

void GameNight::removePart(GamePart* part)
{
    loadRecords();
    if (part->m_night == this) {
        relink(part, &GamePart::m_night, &GameNight::m_parts, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendLog(LogEntry* entry)
{
    loadLog();
    relink(entry, &LogEntry::m_night, &GameNight::m_log, this);
}

void GameNight::removeLog(LogEntry* entry)
{
    loadLog();
    if (entry->m_night == this) {
        relink(entry, &LogEntry::m_night, &GameNight::m_log, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendProduct(InventoryProduct* product)
{
    loadRecords();
    relink(product, &InventoryProduct::m_night, &GameNight::m_products, this);
}

void GameNight::removeProduct(InventoryProduct* product)
{
    loadRecords();
    if (product->m_night == this) {
        relink(product, &InventoryProduct::m_night, &GameNight::m_products, static_cast<GameNight*>(nullptr));
    }
}

std::vector<Game*> GameNight::sortedGames() const
{
    return sortedBy(games(), [](const Game& game) { return std::pair(game.order(), game.createdAt()); });
}

std::vector<GamePart*> GameNight::sortedParts() const
{
    return sortedBy(parts(), &GamePart::order);
}

std::vector<LogEntry*> GameNight::sortedLog() const
{
    return sortedBy(log(), &LogEntry::sequence);
}

std::vector<InventoryProduct*> GameNight::sortedProducts() const
{
    return sortedBy(products(), &InventoryProduct::createdAt);
}

PublicTheme GameNight::publicTheme() const
{
    return m_publicThemeRaw == QLatin1String("light") ? PublicTheme::light : PublicTheme::dark;
}

bool GameNight::hasStarted() const
{
    // Tested first, so a rehearsal answers false even when the welcome is over or numbers have
    // been drawn.
    if (m_rehearsalLogStart) {
        return false;
    }
    // This answer needs no records; only the test on draws below calls games(), which may load
    // them.
    if (m_welcomeOver) {
        return true;
    }
    const auto& all = games();
    return std::any_of(all.begin(), all.end(), [](const Game* game) { return !game->draws().empty(); });
}

qint64 GameNight::gameCount() const
{
    // Reads m_games directly, because games() would trigger the very load this count is meant to
    // spare.
    return m_recordsLoaded ? static_cast<qint64>(m_games.size()) : m_storedShape.games;
}

qint64 GameNight::filledPartCount() const
{
    return m_recordsLoaded ? shapeOfRecords().filledParts : m_storedShape.filledParts;
}

// Counts what is in memory without loading, so it holds only once m_recordsLoaded is true. With 12
// games and 3 parts, one of them empty, it gives {12, 2}.
GameNight::ProgramShape GameNight::shapeOfRecords() const
{
    const auto filled =
        std::count_if(m_parts.begin(), m_parts.end(), [](const GamePart* part) { return !part->games().empty(); });
    return {static_cast<qint64>(m_games.size()), static_cast<qint64>(filled)};
}

void GameNight::loadRecords() const
{
    // The flag starts out true, so a night asks the context for its records only after the flag
    // has been cleared.
    if (!m_recordsLoaded) {
        context().loadRecordsOf(*this);
    }
}

void GameNight::loadLog() const
{
    if (!m_logLoaded) {
        context().loadLogOf(*this);
    }
}

void GameNight::forEachLinked(const std::function<void(Record*)>& visit) const
{
    // The journal as it stands in memory: letting go of the loto's records must not read it in first.
    loadRecords();
    std::for_each(m_games.begin(), m_games.end(), visit);
    std::for_each(m_parts.begin(), m_parts.end(), visit);
    std::for_each(m_log.begin(), m_log.end(), visit);
    std::for_each(m_products.begin(), m_products.end(), visit);
}

void GameNight::applyDeleteRules()
{
    // Every record of the loto goes with it, those still in the store included.
    loadLog();
    deleteAll(m_games);
    nullifyAll(m_parts, &GamePart::m_night);
    deleteAll(m_log);
    deleteAll(m_products);
}
