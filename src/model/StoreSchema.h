#pragma once

#include "model/Record.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ObjectContext;

namespace SQLite
{
class Column;
class Statement;
} // namespace SQLite

// The version the program gives every store it opens: 1.0.0 as major × 10000 + minor × 100 + patch, the
// integer that PRAGMA user_version can hold.
inline constexpr int storeSchemaVersion = 10000;

// One column of a record's table: a stored property, or a to-one link held as the linked record's store key.
struct StoreColumn
{
    const char* name;
    const char* sqlType;
    std::function<void(SQLite::Statement&, int index, const Record&)> bind;
    // A stored property: sets the field from its column.
    std::function<void(Record&, const SQLite::Column&)> read;
    // A to-one link: the type it points to, and how the child joins its parent's list when loaded.
    std::optional<RecordType> linkedType;
    std::function<void(Record& child, Record& parent)> attach;
    // An instant the clock stamped on the record (not one the user chose): the clock goes on after it.
    bool stamped;
};

// The table of one record type. Its first column is the store key ("storeKey", the row id), then one column
// per stored property in the schema's order; to-many lists are the inverse of their children's links.
struct StoreTable
{
    RecordType type;
    const char* name;
    std::function<Record*(ObjectContext&, qint64 storeKey)> materialize;
    std::vector<StoreColumn> columns;

    std::string createSql() const;
    std::string selectSql() const;
    // The rows after a store key whose links point to the given records: the key first, then three parameters
    // per link column: the lowest and highest of the keys, and a JSON array of them.
    std::string selectLinkedSql() const;
    std::string selectByKeySql() const;
    // Binds the store key first, then the columns.
    std::string insertSql() const;
    // Binds the columns first, then the store key.
    std::string updateSql() const;
    std::string deleteSql() const;
};

// The record types of the store, one table each, in the store's order (indexed by RecordType).
const std::vector<StoreTable>& storeModelTypes();
