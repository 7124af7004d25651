/*
 * Describes each record type as a table whose columns carry their own functions for binding and
 * loading a value, and generates the SQL text from that description. A codec ties a C++ value type
 * to its column type; field() and link() wrap getters and setters into columns, table() puts the
 * id in front, and makeTables() lists the result. The order of a table's columns is shared by all
 * its statements, so it decides both result indexes and parameter numbers. Loading takes two
 * steps: stored properties go through `read`, while links wait for `attach` until both records are
 * in memory.
 */
#include "model/StoreSchema.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Target.h"
#include "model/Text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <type_traits>

namespace
{
// How one kind of value is held in a column.
template <class V> struct Codec;

// Also the base of the QUuid codec, which reads its text through this one.
template <> struct Codec<QString>
{
    static constexpr const char* sqlType = "TEXT";
    // std::string carries its length, so a text with U+0000 in it survives.
    static void bind(SQLite::Statement& s, int i, const QString& v) { s.bind(i, v.toStdString()); }
    // A NULL column gives an empty text here; only the optional codec tells the two apart.
    static QString read(const SQLite::Column& c) { return QString::fromStdString(c.getString()); }
};

// Integers go through the 64-bit overloads in both directions, so large values are not cut to 32
// bits.
template <> struct Codec<qint64>
{
    static constexpr const char* sqlType = "INTEGER";
    // The cast picks the int64_t overload: on platforms where int64_t is `long`, qint64 is the
    // distinct type `long long` and the call would be ambiguous.
    static void bind(SQLite::Statement& s, int i, qint64 v) { s.bind(i, static_cast<int64_t>(v)); }
    static qint64 read(const SQLite::Column& c) { return c.getInt64(); }
};

// SQLite has no Boolean storage class, so true is held as 1 and false as 0.
template <> struct Codec<bool>
{
    static constexpr const char* sqlType = "INTEGER";
    static void bind(SQLite::Statement& s, int i, bool v) { s.bind(i, static_cast<int64_t>(v ? 1 : 0)); }
    // Any number other than 0 reads as true; NULL converts to 0 and so reads as false.
    static bool read(const SQLite::Column& c) { return c.getInt64() != 0; }
};

// REAL holds the same 64-bit floating point format as double, so a finite value comes back
// unchanged. SQLite turns a NaN into NULL, which reads back as 0.0.
template <> struct Codec<double>
{
    static constexpr const char* sqlType = "REAL";
    static void bind(SQLite::Statement& s, int i, double v) { s.bind(i, v); }
    static double read(const SQLite::Column& c) { return c.getDouble(); }
};

// Instants as UTC milliseconds since the epoch: the precision of the clock, kept exactly. An invalid
// instant (never set) is NULL and reads back invalid.
template <> struct Codec<QDateTime>
{
    static constexpr const char* sqlType = "INTEGER";
    static void bind(SQLite::Statement& s, int i, const QDateTime& v)
    {
        if (v.isValid()) {
            s.bind(i, static_cast<int64_t>(v.toMSecsSinceEpoch()));
        } else {
            // Binding without a value stores NULL. Bind it explicitly: a reused statement would
            // otherwise keep the value of the row before.
            s.bind(i);
        }
    }
    static QDateTime read(const SQLite::Column& c)
    {
        // The NULL test has to come first: getInt64() gives 0 for NULL, which would become the
        // valid instant 1970-01-01 00:00 UTC.
        return c.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(c.getInt64(), Qt::UTC);
    }
};

// Ids are held as text in the form uuidText() writes, which parseUuid() must be able to read back.
template <> struct Codec<QUuid>
{
    static constexpr const char* sqlType = "TEXT";
    static void bind(SQLite::Statement& s, int i, const QUuid& v) { s.bind(i, uuidText(v).toStdString()); }
    // A text that parseUuid() does not accept gives the null id instead of an error, so a reader
    // cannot tell it from a stored null id.
    static QUuid read(const SQLite::Column& c) { return parseUuid(Codec<QString>::read(c)).value_or(QUuid()); }
};

// Lenient by design of the Qt calls: NULL, malformed JSON or a JSON object all give an empty
// array, with no error raised.
QJsonArray parsedArray(const SQLite::Column& c)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(c.getString())).array();
}

// One line without spaces, as in [7,42,90]. An empty list becomes the text [], not NULL.
std::string compactJson(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

// A list of texts takes one column as a JSON array, which keeps its order, its duplicates and any
// commas or quotes inside the texts.
template <> struct Codec<QStringList>
{
    static constexpr const char* sqlType = "TEXT";
    static void bind(SQLite::Statement& s, int i, const QStringList& v)
    {
        s.bind(i, compactJson(QJsonArray::fromStringList(v)));
    }
    static QStringList read(const SQLite::Column& c)
    {
        QStringList list;
        for (const QJsonValue& value : parsedArray(c)) {
            // An element that is not a string becomes an empty text, so the list keeps its length.
            list.append(value.toString());
        }
        return list;
    }
};

// A list of numbers is also one JSON array in a text column, in list order and with duplicates
// kept.
template <> struct Codec<QList<qint64>>
{
    static constexpr const char* sqlType = "TEXT";
    static void bind(SQLite::Statement& s, int i, const QList<qint64>& v)
    {
        QJsonArray array;
        for (qint64 number : v) {
            // Appended as a 64-bit integer, not as a double, so numbers above 2^53 keep their last
            // digits.
            array.append(number);
        }
        s.bind(i, compactJson(array));
    }
    static QList<qint64> read(const SQLite::Column& c)
    {
        QList<qint64> list;
        for (const QJsonValue& value : parsedArray(c)) {
            // An element that is not a whole number in the 64-bit range reads as 0 and still takes
            // its place in the list.
            list.append(value.toInteger());
        }
        return list;
    }
};

// An absent value is NULL.
template <class V> struct Codec<std::optional<V>>
{
    // The column type is that of the plain value, since SQLite lets a column of any of these types
    // hold NULL.
    static constexpr const char* sqlType = Codec<V>::sqlType;
    static void bind(SQLite::Statement& s, int i, const std::optional<V>& v)
    {
        if (v) {
            Codec<V>::bind(s, i, *v);
        } else {
            // Absence is written as NULL, while a present but empty text is written as an empty
            // text, so the two stay distinct.
            s.bind(i);
        }
    }
    static std::optional<V> read(const SQLite::Column& c)
    {
        // NULL is tested before the inner codec runs, because that codec would turn it into a
        // value such as 0, false or an empty text.
        return c.isNull() ? std::nullopt : std::optional<V>(Codec<V>::read(c));
    }
};

// A stored property read through its getter and written back through its setter.
template <class T, class Get, class Set> StoreColumn field(const char* name, Get get, Set set)
{
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
    // The codec follows from the getter's return type with const and reference removed, so a
    // getter returning const QString& uses the QString codec. Changing that return type changes
    // the column type as well, and a type without a codec does not compile.
    return StoreColumn{
        name,
        Codec<Value>::sqlType,
        [get](SQLite::Statement& s, int i, const Record& r) {
            // The cast is unchecked: the caller must pair a column only with records of its own
            // table's type.
            Codec<Value>::bind(s, i, std::invoke(get, static_cast<const T&>(r)));
        },
        [set](Record& r, const SQLite::Column& c) { std::invoke(set, static_cast<T&>(r), Codec<Value>::read(c)); },
        std::nullopt,
        {},
        false};
}

// A stored instant that the clock stamped.
template <class T, class Get, class Set> StoreColumn stampedField(const char* name, Get get, Set set)
{
    // The same column as field() makes, bound and read alike; only the flag differs, and it tells
    // the store which instants the clock must start after.
    StoreColumn column = field<T>(name, get, set);
    column.stamped = true;
    return column;
}

// A to-one link held as the store key of the linked record; `attach` re-links a loaded child through the
// records' own list operations, so both sides agree.
template <class Child, class Parent, class Attach>
StoreColumn link(const char* name, Parent* (Child::*get)() const, Attach attach)
{
    // A link column has an empty `read` and a filled `linkedType` and `attach`, the reverse of a
    // stored property. Whoever loads a row must look at `linkedType` first, since calling an empty
    // std::function throws.
    return StoreColumn{
        name,
        "INTEGER",
        [get](SQLite::Statement& s, int i, const Record& r) {
            // The key is taken from the parent at the moment of binding, so the parent must
            // already have its final store key by then.
            const Parent* parent = (static_cast<const Child&>(r).*get)();
            if (parent) {
                s.bind(i, static_cast<int64_t>(parent->storeKey()));
            } else {
                // A record without a parent stores NULL, which the range test of selectLinkedSql()
                // never matches.
                s.bind(i);
            }
        },
        {},
        Parent::recordType,
        [attach](Record& child, Record& parent) { attach(static_cast<Parent&>(parent), static_cast<Child&>(child)); },
        false};
}

// Every table goes through here, which gives it the id as column 0 and guarantees that no column
// list is empty; updateSql() counts on that. With the store key in front, a PrizeItem row reads
// storeKey, id, prize, product, quantity.
template <class T> StoreTable table(const char* name, std::vector<StoreColumn> columns)
{
    columns.insert(columns.begin(), field<T>("id", &Record::id, &Record::setId));
    return StoreTable{T::recordType,
                      name,
                      [](ObjectContext& context, qint64 key) -> Record* { return context.materialize<T>(key); },
                      std::move(columns)};
}

// The push order must follow RecordType, because the list is indexed by it. Each link also points
// to a table pushed earlier, so going through the list in order meets parents before their
// children. Table and column names are part of the file format: a name changed here no longer
// matches the stores already written.
std::vector<StoreTable> makeTables()
{
    using N = GameNight;
    std::vector<StoreTable> tables;
    // The one table without a link: a night is the root that the other records hang from, directly
    // or through their parents. `date` is a plain field and does not move the clock, while
    // `createdAt` is stamped. `currentGameID` is a plain field too, so loading a night does not
    // attach that game through it.
    tables.push_back(table<N>(
        "GameNight",
        {
            field<N>("title", &N::title, &N::setTitle),
            field<N>("venue", &N::venue, &N::setVenue),
            field<N>("date", &N::date, &N::setDate),
            field<N>("singleWinnerLegacy", &N::singleWinnerLegacy, &N::setSingleWinnerLegacy),
            field<N>("publicThemeRaw", &N::publicThemeRaw, &N::setPublicThemeRaw),
            field<N>("voiceEnabled", &N::voiceEnabled, &N::setVoiceEnabled),
            field<N>("soundEnabled", &N::soundEnabled, &N::setSoundEnabled),
            field<N>("volume", &N::volume, &N::setVolume),
            field<N>("numbersPerLine", &N::numbersPerLine, &N::setNumbersPerLine),
            field<N>("linesPerCard", &N::linesPerCard, &N::setLinesPerCard),
            field<N>("publicScreenName", &N::publicScreenName, &N::setPublicScreenName),
            stampedField<N>("createdAt", &N::createdAt, &N::setCreatedAt),
            field<N>("statusRaw", &N::statusRaw, &N::setStatusRaw),
            field<N>("inIntermission", &N::inIntermission, &N::setInIntermission),
            field<N>("imported", &N::imported, &N::setImported),
            field<N>("logCounter", &N::logCounter, &N::setLogCounter),
            field<N>("currentGameID", &N::currentGameID, &N::setCurrentGameID),
            field<N>("autoDrawInterval", &N::autoDrawInterval, &N::setAutoDrawInterval),
            field<N>("showGridPublicly", &N::showGridPublicly, &N::setShowGridPublicly),
            field<N>("maleVoice", &N::maleVoice, &N::setMaleVoice),
            field<N>("showRecentNumbersPublicly", &N::showRecentNumbersPublicly, &N::setShowRecentNumbersPublicly),
            field<N>("showPrizesPublicly", &N::showPrizesPublicly, &N::setShowPrizesPublicly),
            field<N>("showGameLabelPublicly", &N::showGameLabelPublicly, &N::setShowGameLabelPublicly),
            field<N>("showSponsorsPublicly", &N::showSponsorsPublicly, &N::setShowSponsorsPublicly),
            field<N>("participantCount", &N::participantCount, &N::setParticipantCount),
            field<N>("bowlRefills", &N::bowlRefills, &N::setBowlRefills),
            field<N>("intermissionMinimumMinutes", &N::intermissionMinimumMinutes, &N::setIntermissionMinimumMinutes),
            field<N>("logoMinimumMinutes", &N::logoMinimumMinutes, &N::setLogoMinimumMinutes),
            field<N>("welcomeOver", &N::welcomeOver, &N::setWelcomeOver),
            field<N>("rehearsalLogStart", &N::rehearsalLogStart, &N::setRehearsalLogStart),
            field<N>("finalized", &N::finalized, &N::setFinalized),
            field<N>("lotInstructions", &N::lotInstructions, &N::setLotInstructions),
            field<N>("lotInstructionsReserve", &N::lotInstructionsReserve, &N::setLotInstructionsReserve),
            field<N>("lotAssistantPassed", &N::lotAssistantPassed, &N::setLotAssistantPassed),
            field<N>("lotAssistantPassCount", &N::lotAssistantPassCount, &N::setLotAssistantPassCount),
            field<N>("voucherQRCode", &N::voucherQRCode, &N::setVoucherQRCode),
            field<N>("playerCode", &N::playerCode, &N::setPlayerCode),
        }));
    // `order` is an SQL keyword, usable as a column name only because every generated statement
    // quotes its names.
    tables.push_back(table<GamePart>(
        "GamePart",
        {
            field<GamePart>("number", &GamePart::number, &GamePart::setNumber),
            field<GamePart>("order", &GamePart::order, &GamePart::setOrder),
            stampedField<GamePart>("createdAt", &GamePart::createdAt, &GamePart::setCreatedAt),
            link("night", &GamePart::night, [](GameNight& night, GamePart& part) { night.appendPart(&part); }),
        }));
    // A game has two parents, the night and the part. Each link is stored and attached on its own,
    // and either may be NULL.
    tables.push_back(
        table<Game>("Game",
                    {
                        link("night", &Game::night, [](GameNight& night, Game& game) { night.appendGame(&game); }),
                        link("part", &Game::part, [](GamePart& part, Game& game) { part.appendGame(&game); }),
                        field<Game>("number", &Game::number, &Game::setNumber),
                        field<Game>("statusRaw", &Game::statusRaw, &Game::setStatusRaw),
                        field<Game>("formatRaw", &Game::formatRaw, &Game::setFormatRaw),
                        field<Game>("order", &Game::order, &Game::setOrder),
                        stampedField<Game>("createdAt", &Game::createdAt, &Game::setCreatedAt),
                        stampedField<Game>("startedAt", &Game::startedAt, &Game::setStartedAt),
                        stampedField<Game>("finishedAt", &Game::finishedAt, &Game::setFinishedAt),
                    }));
    // Only the link to the game is stored here; the target's prizes and claims are found through
    // their own `target` columns.
    tables.push_back(
        table<Target>("Target",
                      {
                          link("game", &Target::game, [](Game& game, Target& target) { game.appendTarget(&target); }),
                          field<Target>("kindRaw", &Target::kindRaw, &Target::setKindRaw),
                          field<Target>("order", &Target::order, &Target::setOrder),
                          field<Target>("statusRaw", &Target::statusRaw, &Target::setStatusRaw),
                          stampedField<Target>("closedAt", &Target::closedAt, &Target::setClosedAt),
                      }));
    // A prize reaches its night only through its target and that target's game, so its rows are
    // selected by the keys of targets.
    tables.push_back(table<Prize>(
        "Prize",
        {
            link("target", &Prize::target, [](Target& target, Prize& prize) { target.appendPrize(&prize); }),
            field<Prize>("title", &Prize::title, &Prize::setTitle),
            field<Prize>("details", &Prize::details, &Prize::setDetails),
            field<Prize>("donor", &Prize::donor, &Prize::setDonor),
            field<Prize>("imageName", &Prize::imageName, &Prize::setImageName),
            field<Prize>("order", &Prize::order, &Prize::setOrder),
        }));
    // A draw has two stamped instants, its own and that of its cancellation, and the clock must
    // start after the later one.
    tables.push_back(table<Draw>("Draw",
                                 {
                                     link("game", &Draw::game, [](Game& game, Draw& draw) { game.appendDraw(&draw); }),
                                     field<Draw>("value", &Draw::value, &Draw::setValue),
                                     stampedField<Draw>("timestamp", &Draw::timestamp, &Draw::setTimestamp),
                                     field<Draw>("sequence", &Draw::sequence, &Draw::setSequence),
                                     field<Draw>("cancelled", &Draw::cancelled, &Draw::setCancelled),
                                     stampedField<Draw>("cancelledAt", &Draw::cancelledAt, &Draw::setCancelledAt),
                                 }));
    // `triggerDrawID` and `triggerDrawValue` are plain fields, not links, so loading a claim
    // neither needs the draw in memory nor attaches anything to it. `table` is another SQL keyword
    // that relies on quoting.
    tables.push_back(table<Claim>(
        "Claim",
        {
            link("target", &Claim::target, [](Target& target, Claim& claim) { target.appendClaim(&claim); }),
            field<Claim>("statusRaw", &Claim::statusRaw, &Claim::setStatusRaw),
            field<Claim>("name", &Claim::name, &Claim::setName),
            field<Claim>("table", &Claim::table, &Claim::setTable),
            field<Claim>("cardNumber", &Claim::cardNumber, &Claim::setCardNumber),
            field<Claim>("numbersInput", &Claim::numbersInput, &Claim::setNumbersInput),
            field<Claim>("declaredNumbers", &Claim::declaredNumbers, &Claim::setDeclaredNumbers),
            field<Claim>("rejectionReason", &Claim::rejectionReason, &Claim::setRejectionReason),
            stampedField<Claim>("timestamp", &Claim::timestamp, &Claim::setTimestamp),
            stampedField<Claim>("decidedAt", &Claim::decidedAt, &Claim::setDecidedAt),
            field<Claim>("triggerDrawID", &Claim::triggerDrawID, &Claim::setTriggerDrawID),
            field<Claim>("triggerDrawValue", &Claim::triggerDrawValue, &Claim::setTriggerDrawValue),
            field<Claim>("validatedAnyway", &Claim::validatedAnyway, &Claim::setValidatedAnyway),
        }));
    // The game is noted by number and id as plain fields; the night is the only record that an
    // entry is linked to.
    tables.push_back(table<LogEntry>(
        "LogEntry",
        {
            link("night", &LogEntry::night, [](GameNight& night, LogEntry& entry) { night.appendLog(&entry); }),
            stampedField<LogEntry>("timestamp", &LogEntry::timestamp, &LogEntry::setTimestamp),
            field<LogEntry>("sequence", &LogEntry::sequence, &LogEntry::setSequence),
            field<LogEntry>("kindRaw", &LogEntry::kindRaw, &LogEntry::setKindRaw),
            field<LogEntry>("label", &LogEntry::label, &LogEntry::setLabel),
            field<LogEntry>("gameNumber", &LogEntry::gameNumber, &LogEntry::setGameNumber),
            field<LogEntry>("gameID", &LogEntry::gameID, &LogEntry::setGameID),
        }));
    using P = InventoryProduct;
    // Products belong to the night, not to a prize; PrizeItem rows join the two.
    tables.push_back(
        table<P>("InventoryProduct",
                 {
                     link("night", &P::night, [](GameNight& night, P& product) { night.appendProduct(&product); }),
                     field<P>("label", &P::label, &P::setLabel),
                     field<P>("quantity", &P::quantity, &P::setQuantity),
                     field<P>("unitPrice", &P::unitPrice, &P::setUnitPrice),
                     field<P>("donor", &P::donor, &P::setDonor),
                     stampedField<P>("createdAt", &P::createdAt, &P::setCreatedAt),
                 }));
    // The second table with two links. The product side is attached through the item's own setter,
    // whereas the other links go through an append method of the parent.
    tables.push_back(table<PrizeItem>(
        "PrizeItem",
        {
            link("prize", &PrizeItem::prize, [](Prize& prize, PrizeItem& item) { prize.appendItem(&item); }),
            link("product", &PrizeItem::product, [](P& product, PrizeItem& item) { item.setProduct(&product); }),
            field<PrizeItem>("quantity", &PrizeItem::quantity, &PrizeItem::setQuantity),
        }));
    // The position of each table is fixed from here on.
    return tables;
}

// Quotes an SQL identifier. The name is inserted as it is, so the literals above must contain no
// double quote.
std::string quoted(const char* name)
{
    return '"' + std::string(name) + '"';
}

// Every name is preceded by a comma, so the list can follow "storeKey" directly. With the suffix "
// = ?" the columns id and prize give: , "id" = ?, "prize" = ?
std::string columnList(const StoreTable& table, const std::string& suffix)
{
    std::string list;
    for (const StoreColumn& column : table.columns) {
        list += ", " + quoted(column.name) + suffix;
    }
    return list;
}
} // namespace

// The columns carry no NOT NULL, foreign key or default, so SQLite itself does not guard the links
// between tables. The statement fails if the table already exists.
std::string StoreTable::createSql() const
{
    std::string sql = "CREATE TABLE " + quoted(name) + " (\"storeKey\" INTEGER PRIMARY KEY";
    for (const StoreColumn& column : columns) {
        sql += ", " + quoted(column.name) + ' ' + column.sqlType;
    }
    return sql + ')';
}

// Result column 0 is the store key and the table's column k, counted from 0, is result column k +
// 1. The other two selects extend this text and keep the same layout, so one row reader serves all
// three.
std::string StoreTable::selectSql() const
{
    return "SELECT \"storeKey\"" + columnList(*this, "") + " FROM " + quoted(name);
}

// The table needs at least one link: without one, as for GameNight, the condition would be an
// empty pair of parentheses, which is not valid SQL.
std::string StoreTable::selectLinkedSql() const
{
    std::string conditions;
    for (const StoreColumn& column : columns) {
        if (column.linkedType) {
            // The range test first: over a store of many lotos it turns away the rows of the other lotos, most
            // of the table, before the list of keys is looked up.
            const std::string name = quoted(column.name);
            // Each link adds three parameters after the first one. For PrizeItem, parameter 1 is
            // the key to start after, 2 to 4 belong to `prize` and 5 to 7 to `product`. OR selects
            // a row when either parent matches, and returns it once even if both do.
            conditions += std::string(conditions.empty() ? "" : " OR ") + '(' + name + " BETWEEN ? AND ? AND " + name +
                          " IN (SELECT value FROM json_each(?)))";
        }
    }
    // The parentheses matter: AND binds tighter than OR, so without them the store key test would
    // apply to the first link only.
    return selectSql() + " WHERE \"storeKey\" > ? AND (" + conditions + ')';
}

// Gives one row at most, since the store key is the primary key.
std::string StoreTable::selectByKeySql() const
{
    return selectSql() + " WHERE \"storeKey\" = ?";
}

// One placeholder for the key and one per column: PrizeItem has 4 columns and gets 5. Column k,
// counted from 0, is bound at parameter k + 2.
std::string StoreTable::insertSql() const
{
    std::string placeholders = "?";
    for (size_t i = 0; i < columns.size(); ++i) {
        placeholders += ", ?";
    }
    return "INSERT INTO " + quoted(name) + " (\"storeKey\"" + columnList(*this, "") + ") VALUES (" + placeholders + ')';
}

// Column k is bound at parameter k + 1 and the key comes last, at parameter 5 for PrizeItem's 4
// columns. The numbering thus differs by one from insertSql(). Every column is written, whichever
// one changed.
std::string StoreTable::updateSql() const
{
    // The list starts with ", ": drop it after SET.
    return "UPDATE " + quoted(name) + " SET " + columnList(*this, " = ?").substr(2) + " WHERE \"storeKey\" = ?";
}

// Removes this one row. No cascade is declared in the tables, so the rows of its children need
// their own deletions.
std::string StoreTable::deleteSql() const
{
    return "DELETE FROM " + quoted(name) + " WHERE \"storeKey\" = ?";
}

// Built on the first call and then kept unchanged until the program ends, so pointers to its
// tables and columns stay valid.
const std::vector<StoreTable>& storeModelTypes()
{
    static const std::vector<StoreTable> tables = makeTables();
    return tables;
}
