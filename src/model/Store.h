#pragma once

#include "model/Record.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class Clock;
class GameNight;
class ObjectContext;
struct StoreColumn;
struct StoreTable;

namespace SQLite
{
class Database;
class Statement;
} // namespace SQLite

// The persistent store of every loto: one SQLite file (WAL journal, full sync, so a saved draw survives a
// power cut) or the same schema in memory. Opening reads every loto into the context, each without its own
// records: those are read in when the loto first asks for them (see ObjectContext). save() writes what the
// context holds pending, in one transaction. Used on the main thread only.
class Store final
{
public:
    // Opens the store at `path`, creating it when the file is missing or empty, and starts `clock` after the
    // latest instant the store holds. Waits a few seconds for a lock held by another connection. Throws
    // StoreError (notAStore) for a file that is not a store of this schema, which is then left untouched, and
    // (openFailed) when the file cannot be opened or read.
    static std::unique_ptr<Store> openFile(const QString& path, Clock& clock);
    // An empty store that keeps its changes in memory only; each one is independent. Throws StoreError.
    static std::unique_ptr<Store> openMemory(Clock& clock);

    ~Store();
    Q_DISABLE_COPY_MOVE(Store)

    ObjectContext& context() { return *m_context; }

    // Writes every pending insertion, change and deletion in one transaction. Throws StoreError (saveFailed)
    // and then writes nothing and changes nothing: the changes stay pending for the next save. The deleted
    // records are freed after the current event, so pointers held within it stay valid.
    void save();

    // The file path, or ":memory:" for a memory store.
    const QString& path() const { return m_path; }
    bool isInMemory() const;

private:
    struct TableStatements;
    // A link read from a row, set once the record it points to is in memory.
    struct RowLink
    {
        Record* child;
        const StoreColumn* column;
        qint64 parentKey;
    };

    Store(const QString& sqlitePath, Clock& clock, bool isNewFile);
    void createSchema();
    void loadNights();
    void reserveStoredKeys();
    void loadRowsOf(GameNight& night, bool journal);
    void loadEverything();
    Record* readRow(const StoreTable& table, SQLite::Statement& rows, std::vector<RowLink>& links);
    void attach(const std::vector<RowLink>& links);
    Record* require(RecordType type, qint64 key);
    Record* readAlone(RecordType type, qint64 key);
    std::optional<qint64> owningNight(RecordType type, qint64 key);
    void writePending();

    QString m_path;
    std::unique_ptr<SQLite::Database> m_database;
    // Prepared once per table; declared after the database so that they are finalized before it closes.
    std::vector<std::unique_ptr<TableStatements>> m_statements;
    std::unique_ptr<ObjectContext> m_context;
};
