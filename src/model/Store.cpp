#include "model/Store.h"

#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"
#include "model/StoreError.h"
#include "model/StoreSchema.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <array>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace
{
const QString memoryPath = QStringLiteral(":memory:");
constexpr int busyTimeoutMs = 5000;

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

StoreError notAStore(const QString& path, const QString& reason)
{
    return StoreError(StoreError::Case::notAStore,
                      QStringLiteral("%1 is not a store of this application: %2").arg(path, reason),
                      SQLITE_NOTADB);
}

// Only the ten tables, each with its columns in order, and nothing else that could run on our writes.
void checkSchema(SQLite::Database& database, const QString& path)
{
    int tablesFound = 0;
    SQLite::Statement objects(database, "SELECT type, name FROM sqlite_master");
    while (objects.executeStep()) {
        const std::string type = objects.getColumn(0).getString();
        const std::string name = objects.getColumn(1).getString();
        const auto& tables = storeModelTypes();
        const auto table =
            std::find_if(tables.begin(), tables.end(), [&](const StoreTable& t) { return t.name == name; });
        if (type != "table" || table == tables.end()) {
            throw notAStore(
                path,
                QStringLiteral("it holds the %1 %2").arg(QString::fromStdString(type), QString::fromStdString(name)));
        }
        SQLite::Statement columns(database, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, name);
        std::vector<std::string> found;
        while (columns.executeStep()) {
            found.push_back(columns.getColumn(0).getString());
        }
        std::vector<std::string> expected{"storeKey"};
        for (const StoreColumn& column : table->columns) {
            expected.emplace_back(column.name);
        }
        if (found != expected) {
            throw notAStore(path, QStringLiteral("the columns of %1 differ").arg(QString::fromStdString(name)));
        }
        ++tablesFound;
    }
    if (tablesFound != recordTypeCount) {
        throw notAStore(path, QStringLiteral("tables are missing"));
    }
}

// The bytes of the file itself, read before SQLite ever sees it: a missing or empty file is to become a new
// store, a file that is not SQLite's own is refused untouched.
bool isMissingOrEmpty(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw StoreError(StoreError::Case::openFailed,
                         QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()),
                         SQLITE_CANTOPEN);
    }
    static const QByteArray sqliteHeader("SQLite format 3", 16);
    if (file.read(sqliteHeader.size()) != sqliteHeader) {
        throw notAStore(path, QStringLiteral("not an SQLite database"));
    }
    return false;
}

// Whether the database is to become a new store (nothing in it) or is a store of this schema already. Runs
// on the store's own connection before anything is written, so a file refused here is left as it was and
// no companion file that another process may share is ever removed by hand.
bool isEmptyDatabase(SQLite::Database& database, const QString& path)
{
    try {
        const int version = database.execAndGet("PRAGMA user_version").getInt();
        const int objects = database.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
        if (version == 0 && objects == 0) {
            return true;
        }
        if (version != storeSchemaVersion) {
            throw notAStore(path, QStringLiteral("schema version %1").arg(version));
        }
        checkSchema(database, path);
        return false;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode();
        const auto errorCase = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? StoreError::Case::notAStore
                                                                               : StoreError::Case::openFailed;
        throw StoreError(errorCase, QStringLiteral("Cannot read %1: %2").arg(path, QString::fromUtf8(e.what())), code);
    }
}

std::string jsonKeys(const std::vector<qint64>& keys)
{
    std::string text = "[";
    for (const qint64 key : keys) {
        text += (text.size() > 1 ? "," : "") + std::to_string(key);
    }
    return text + ']';
}

// The range of the keys, then the keys themselves; no key at all matches no row (the range is NULL).
void bindKeys(SQLite::Statement& statement, int firstIndex, const std::vector<qint64>& keys)
{
    if (keys.empty()) {
        statement.bind(firstIndex);
        statement.bind(firstIndex + 1);
    } else {
        const auto [lowest, highest] = std::minmax_element(keys.begin(), keys.end());
        statement.bind(firstIndex, static_cast<int64_t>(*lowest));
        statement.bind(firstIndex + 1, static_cast<int64_t>(*highest));
    }
    statement.bind(firstIndex + 2, jsonKeys(keys));
}

const StoreTable& tableOf(RecordType type)
{
    return storeModelTypes()[static_cast<int>(type)];
}

void reset(SQLite::Statement& statement)
{
    // A statement that failed keeps its error until reset; the next save starts clean.
    statement.tryReset();
    statement.clearBindings();
}

void bindColumns(SQLite::Statement& statement, const StoreTable& table, const Record& record, int firstIndex)
{
    int index = firstIndex;
    for (const StoreColumn& column : table.columns) {
        column.bind(statement, index++, record);
    }
}
} // namespace

struct Store::TableStatements
{
    TableStatements(SQLite::Database& database, const StoreTable& table)
        : insert(database, table.insertSql())
        , update(database, table.updateSql())
        , remove(database, table.deleteSql())
    {}

    SQLite::Statement insert;
    SQLite::Statement update;
    SQLite::Statement remove;
};

std::unique_ptr<Store> Store::openFile(const QString& path, Clock& clock)
{
    const bool isNew = isMissingOrEmpty(path);
    return std::unique_ptr<Store>(new Store(path, clock, isNew));
}

std::unique_ptr<Store> Store::openMemory(Clock& clock)
{
    return std::unique_ptr<Store>(new Store(memoryPath, clock, true));
}

Store::Store(const QString& sqlitePath, Clock& clock, bool isNewFile)
    : m_path(sqlitePath)
    , m_context(std::make_unique<ObjectContext>(clock))
{
    try {
        // Another connection (a backup tool, a look with sqlite3, a second instance recovering the journal)
        // may hold a lock for a moment: wait for it rather than fall back to a store that keeps nothing.
        m_database = std::make_unique<SQLite::Database>(
            nativePath(sqlitePath), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        throw StoreError(StoreError::Case::openFailed,
                         QStringLiteral("Cannot open the store %1: %2").arg(sqlitePath, QString::fromUtf8(e.what())),
                         e.getErrorCode());
    }
    const bool isNew = isNewFile || isEmptyDatabase(*m_database, sqlitePath);
    try {
        // A memory database keeps its own journal: SQLite answers "memory" and goes on.
        m_database->exec("PRAGMA journal_mode = WAL");
        m_database->exec("PRAGMA synchronous = FULL");
        if (isNew) {
            createSchema();
        }
        for (const StoreTable& table : storeModelTypes()) {
            m_statements.push_back(std::make_unique<TableStatements>(*m_database, table));
        }
        reserveStoredKeys();
        loadNights();
        m_context->setWriter([this] { save(); });
        m_context->setLoaders([this](GameNight& night) { loadRowsOf(night, false); },
                              [this](GameNight& night) { loadRowsOf(night, true); },
                              [this] { loadEverything(); });
    } catch (const SQLite::Exception& e) {
        throw StoreError(StoreError::Case::openFailed,
                         QStringLiteral("Cannot open the store %1: %2").arg(sqlitePath, QString::fromUtf8(e.what())),
                         e.getErrorCode());
    }
}

Store::~Store() = default;

bool Store::isInMemory() const
{
    return m_path == memoryPath;
}

void Store::createSchema()
{
    SQLite::Transaction transaction(*m_database);
    for (const StoreTable& table : storeModelTypes()) {
        m_database->exec(table.createSql());
    }
    m_database->exec("PRAGMA user_version = " + std::to_string(storeSchemaVersion));
    transaction.commit();
}

void Store::reserveStoredKeys()
{
    // New records take keys after every stored one, read in or not.
    for (const StoreTable& table : storeModelTypes()) {
        const SQLite::Column highest =
            m_database->execAndGet("SELECT max(\"storeKey\") FROM \"" + std::string(table.name) + '"');
        if (!highest.isNull()) {
            m_context->reserveStoreKeysUpTo(highest.getInt64());
        }
    }
}

// Every loto without its records, with the counts that lists of lotos show.
void Store::loadNights()
{
    std::unordered_map<qint64, qint64> games;
    SQLite::Statement gameCounts(
        *m_database, "SELECT \"night\", count(*) FROM \"Game\" WHERE \"night\" IS NOT NULL GROUP BY \"night\"");
    while (gameCounts.executeStep()) {
        games[gameCounts.getColumn(0).getInt64()] = gameCounts.getColumn(1).getInt64();
    }
    std::unordered_map<qint64, qint64> filledParts;
    SQLite::Statement partCounts(*m_database,
                                 "SELECT \"night\", count(*) FROM \"GamePart\" WHERE \"night\" IS NOT NULL AND "
                                 "\"storeKey\" IN (SELECT \"part\" FROM \"Game\") GROUP BY \"night\"");
    while (partCounts.executeStep()) {
        filledParts[partCounts.getColumn(0).getInt64()] = partCounts.getColumn(1).getInt64();
    }
    const ObjectContext::LoadingScope loading(*m_context);
    const StoreTable& nights = tableOf(RecordType::GameNight);
    SQLite::Statement rows(*m_database, nights.selectSql());
    std::vector<RowLink> noLinks;
    while (rows.executeStep()) {
        auto* night = static_cast<GameNight*>(readRow(nights, rows, noLinks));
        const qint64 key = night->storeKey();
        m_context->markRecordsInStore(*night, games[key], filledParts[key]);
    }
}

// The loto's records: every row that links to the loto or to a record of it, table by table in the store's
// order, where links only point to earlier tables. A record joins the store by being linked to a record that is
// stored already, so it takes a later key than its loto (keys only grow, from past every key of the file): only
// the rows after the loto's own key are looked at, which for the open loto are the last few of each table.
// The journal, which links to the loto alone and which no record links to, is read apart (`journal`): it is
// the largest table, and a recap or a list of the games needs none of it.
void Store::loadRowsOf(GameNight& night, bool journal)
{
    try {
        const ObjectContext::LoadingScope loading(*m_context);
        std::array<std::vector<qint64>, recordTypeCount> read;
        read[static_cast<int>(RecordType::GameNight)].push_back(night.storeKey());
        std::vector<RowLink> links;
        for (const StoreTable& table : storeModelTypes()) {
            if (table.type == RecordType::GameNight || (table.type == RecordType::LogEntry) != journal) {
                continue;
            }
            SQLite::Statement rows(*m_database, table.selectLinkedSql());
            rows.bind(1, static_cast<int64_t>(night.storeKey()));
            int parameter = 2;
            bool linksAny = false;
            for (const StoreColumn& column : table.columns) {
                if (column.linkedType) {
                    const std::vector<qint64>& parents = read[static_cast<int>(*column.linkedType)];
                    linksAny = linksAny || !parents.empty();
                    bindKeys(rows, parameter, parents);
                    parameter += 3;
                }
            }
            while (linksAny && rows.executeStep()) {
                const qint64 key = rows.getColumn(0).getInt64();
                // Read in already, with another loto it also links to.
                if (!m_context->storedRecord(key)) {
                    readRow(table, rows, links);
                    read[static_cast<int>(table.type)].push_back(key);
                }
            }
        }
        attach(links);
    } catch (const SQLite::Exception& e) {
        // The loto then shows what could be read; the next save tells whether the store still works.
        qWarning("Cannot read the records of a loto from %s: %s", qPrintable(m_path), e.what());
    }
}

void Store::loadEverything()
{
    const ObjectContext::LoadingScope loading(*m_context);
    for (GameNight* night : m_context->fetch<GameNight>()) {
        m_context->loadLogOf(*night);
    }
    // Records that no loto reaches (a hand-made store, an interrupted run).
    for (const StoreTable& table : storeModelTypes()) {
        SQLite::Statement keys(*m_database, "SELECT \"storeKey\" FROM \"" + std::string(table.name) + '"');
        while (keys.executeStep()) {
            require(table.type, keys.getColumn(0).getInt64());
        }
    }
}

Record* Store::readRow(const StoreTable& table, SQLite::Statement& rows, std::vector<RowLink>& links)
{
    Record* record = table.materialize(*m_context, rows.getColumn(0).getInt64());
    int index = 1;
    for (const StoreColumn& column : table.columns) {
        const SQLite::Column value = rows.getColumn(index++);
        if (column.read) {
            column.read(*record, value);
            // Instants go on from the latest one read, whatever the computer's clock says now.
            if (column.stamped && value.isInteger()) {
                m_context->clock().startAfter(value.getInt64());
            }
        } else if (!value.isNull()) {
            links.push_back({record, &column, value.getInt64()});
        }
    }
    return record;
}

void Store::attach(const std::vector<RowLink>& links)
{
    for (const RowLink& link : links) {
        if (Record* parent = require(*link.column->linkedType, link.parentKey)) {
            link.column->attach(*link.child, *parent);
        }
    }
}

// The record of that key, read in with its loto when it is not in memory yet, or alone when no loto reaches it.
Record* Store::require(RecordType type, qint64 key)
{
    const auto ofType = [type](Record* record) {
        return record && record->type() == type ? record : nullptr;
    };
    if (Record* record = m_context->storedRecord(key)) {
        return ofType(record);
    }
    if (const std::optional<qint64> nightKey = owningNight(type, key)) {
        if (auto* night = dynamic_cast<GameNight*>(m_context->storedRecord(*nightKey))) {
            m_context->loadRecordsOf(*night);
        }
        if (Record* record = m_context->storedRecord(key)) {
            return ofType(record);
        }
    }
    return readAlone(type, key);
}

Record* Store::readAlone(RecordType type, qint64 key)
{
    const StoreTable& table = tableOf(type);
    SQLite::Statement row(*m_database, table.selectByKeySql());
    row.bind(1, static_cast<int64_t>(key));
    if (!row.executeStep()) {
        return nullptr;
    }
    std::vector<RowLink> links;
    Record* record = readRow(table, row, links);
    attach(links);
    return record;
}

// The loto a stored record belongs to, following its links up; none for a record that no loto reaches.
std::optional<qint64> Store::owningNight(RecordType type, qint64 key)
{
    if (type == RecordType::GameNight) {
        return key;
    }
    const StoreTable& table = tableOf(type);
    SQLite::Statement row(*m_database, table.selectByKeySql());
    row.bind(1, static_cast<int64_t>(key));
    if (!row.executeStep()) {
        return std::nullopt;
    }
    int index = 1;
    for (const StoreColumn& column : table.columns) {
        const SQLite::Column value = row.getColumn(index++);
        if (column.linkedType && !value.isNull()) {
            if (const std::optional<qint64> night = owningNight(*column.linkedType, value.getInt64())) {
                return night;
            }
        }
    }
    return std::nullopt;
}

void Store::save()
{
    if (m_context->hasPendingChanges()) {
        writePending();
    }
    m_context->markSaved();
    m_context->postRelease();
}

void Store::writePending()
{
    const ObjectContext::PendingChanges changes = m_context->pendingChanges();
    const auto& tables = storeModelTypes();
    try {
        SQLite::Transaction transaction(*m_database);
        for (const Record* record : changes.inserted) {
            const int type = static_cast<int>(record->type());
            SQLite::Statement& insert = m_statements[type]->insert;
            reset(insert);
            insert.bind(1, static_cast<int64_t>(record->storeKey()));
            bindColumns(insert, tables[type], *record, 2);
            insert.exec();
        }
        for (const Record* record : changes.updated) {
            const int type = static_cast<int>(record->type());
            SQLite::Statement& update = m_statements[type]->update;
            reset(update);
            bindColumns(update, tables[type], *record, 1);
            update.bind(static_cast<int>(tables[type].columns.size()) + 1, static_cast<int64_t>(record->storeKey()));
            update.exec();
        }
        for (const Record* record : changes.deleted) {
            SQLite::Statement& remove = m_statements[static_cast<int>(record->type())]->remove;
            reset(remove);
            remove.bind(1, static_cast<int64_t>(record->storeKey()));
            remove.exec();
        }
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        throw StoreError(StoreError::Case::saveFailed,
                         QStringLiteral("Cannot write to the store %1: %2").arg(m_path, QString::fromUtf8(e.what())),
                         e.getErrorCode());
    }
}
