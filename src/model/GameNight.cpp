#include "model/GameNight.h"

#include "model/Clock.h"
#include "model/Game.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Sorting.h"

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
    relink(game, &Game::m_night, &GameNight::m_games, this);
}

void GameNight::removeGame(Game* game)
{
    if (game->m_night == this) {
        relink(game, &Game::m_night, &GameNight::m_games, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendPart(GamePart* part)
{
    relink(part, &GamePart::m_night, &GameNight::m_parts, this);
}

void GameNight::removePart(GamePart* part)
{
    if (part->m_night == this) {
        relink(part, &GamePart::m_night, &GameNight::m_parts, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendLog(LogEntry* entry)
{
    relink(entry, &LogEntry::m_night, &GameNight::m_log, this);
}

void GameNight::removeLog(LogEntry* entry)
{
    if (entry->m_night == this) {
        relink(entry, &LogEntry::m_night, &GameNight::m_log, static_cast<GameNight*>(nullptr));
    }
}

void GameNight::appendProduct(InventoryProduct* product)
{
    relink(product, &InventoryProduct::m_night, &GameNight::m_products, this);
}

void GameNight::removeProduct(InventoryProduct* product)
{
    if (product->m_night == this) {
        relink(product, &InventoryProduct::m_night, &GameNight::m_products, static_cast<GameNight*>(nullptr));
    }
}

std::vector<Game*> GameNight::sortedGames() const
{
    return sortedBy(m_games, [](const Game& game) { return std::pair(game.order(), game.createdAt()); });
}

std::vector<GamePart*> GameNight::sortedParts() const
{
    return sortedBy(m_parts, &GamePart::order);
}

std::vector<LogEntry*> GameNight::sortedLog() const
{
    return sortedBy(m_log, &LogEntry::sequence);
}

std::vector<InventoryProduct*> GameNight::sortedProducts() const
{
    return sortedBy(m_products, &InventoryProduct::createdAt);
}

PublicTheme GameNight::publicTheme() const
{
    return m_publicThemeRaw == QLatin1String("light") ? PublicTheme::light : PublicTheme::dark;
}

bool GameNight::hasStarted() const
{
    if (m_rehearsalLogStart) {
        return false;
    }
    if (m_welcomeOver) {
        return true;
    }
    return std::any_of(m_games.begin(), m_games.end(), [](const Game* game) { return !game->draws().empty(); });
}

void GameNight::forEachLinked(const std::function<void(Record*)>& visit) const
{
    std::for_each(m_games.begin(), m_games.end(), visit);
    std::for_each(m_parts.begin(), m_parts.end(), visit);
    std::for_each(m_log.begin(), m_log.end(), visit);
    std::for_each(m_products.begin(), m_products.end(), visit);
}

void GameNight::applyDeleteRules()
{
    deleteAll(m_games);
    nullifyAll(m_parts, &GamePart::m_night);
    deleteAll(m_log);
    deleteAll(m_products);
}
