#pragma once

#include "model/Record.h"

#include <QObject>

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class Clock;
class GameNight;
class NightHold;

// Owns the records of one store that are in memory and tracks what the next save must write. A deleted record
// stays alive (readable, detached) until releaseDeleted() after the save that removed it, so no pointer that a
// view or an operation still holds can dangle within the current event.
//
// Every loto is in memory, but a stored loto's own records (program, draws, journal, products...) are read in
// from the store the first time they are asked for, and let go again after the event in which nothing holds
// the loto any more (NightHold): the open loto is held by the engine, a consulted one by the view showing it.
class ObjectContext final : public QObject
{
    Q_OBJECT

public:
    explicit ObjectContext(Clock& clock, QObject* parent = nullptr);
    ~ObjectContext() override;
    Q_DISABLE_COPY_MOVE(ObjectContext)

    Clock& clock() const { return m_clock; }

    // A new detached record made by its initialiser; it joins the store when inserted or attached.
    template <class T, class... Args> T* make(Args&&... args)
    {
        return adopt(new T(*this, std::forward<Args>(args)...));
    }

    // A record as the store reads it back: schema defaults, already stored, nothing pending.
    template <class T> T* materialize(qint64 storeKey)
    {
        T* record = adopt(new T(*this));
        markStored(record, storeKey);
        return record;
    }

    // Adds a record and everything in its lists to the store.
    void insert(Record* record);
    // Deletes a record with the delete rules of its lists; never fails, and a second call does nothing.
    void remove(Record* record);

    // Every stored, undeleted record of a type, satisfying `where`, sorted by `before` (a strict weak order).
    // Any other type than the lotos themselves reads the whole store in first, for good: it is for tests and
    // tools that look at everything.
    template <class T>
    std::vector<T*> fetch(const std::function<bool(const T&)>& where = {},
                          const std::function<bool(const T&, const T&)>& before = {}) const
    {
        if constexpr (T::recordType != RecordType::GameNight) {
            if (m_everythingLoader) {
                m_everythingLoader();
            }
        }
        std::vector<T*> result;
        for (Record* record : m_inserted[static_cast<int>(T::recordType)]) {
            T* typed = static_cast<T*>(record);
            if (!where || where(*typed)) {
                result.push_back(typed);
            }
        }
        if (before) {
            std::stable_sort(result.begin(), result.end(), [&](const T* a, const T* b) { return before(*a, *b); });
        }
        return result;
    }

    // Writes the pending changes through the store that owns this context (set by the store); throws
    // what the store throws. A context without a store keeps its changes in memory and only marks them saved.
    void save();
    void setWriter(std::function<void()> writer) { m_writer = std::move(writer); }

    struct PendingChanges
    {
        std::vector<Record*> inserted; // joined the store and not yet written
        std::vector<Record*> updated;  // written before and changed since
        std::vector<Record*> deleted;  // written before and deleted since
    };
    PendingChanges pendingChanges() const;
    bool hasPendingChanges() const;
    // Called by the store once the pending changes are written: they are no longer pending.
    void markSaved();
    // Frees the deleted records that the last save removed; call only when nothing can hold them.
    void releaseDeleted();

    // Store keys are handed out from here; the store moves the start past the keys it holds.
    void reserveStoreKeysUpTo(qint64 highestUsed);

    // How the store reads a loto's records in, its journal, and every record it holds (set by the store).
    void setLoaders(std::function<void(GameNight&)> night,
                    std::function<void(GameNight&)> log,
                    std::function<void()> everything);
    // For the store: a loto read without its records, which then answers its counts from these.
    void markRecordsInStore(GameNight& night, qint64 gameCount, qint64 filledPartCount);
    // For GameNight: reads the loto's records in through the store.
    void loadRecordsOf(const GameNight& night);
    // For GameNight: reads the loto's journal in, after its other records.
    void loadLogOf(const GameNight& night);
    // A stored record in memory by its store key; none when it is not (or not yet) read in.
    Record* storedRecord(qint64 storeKey) const;
    // The stored records read in so far, of every type: what the memory holds.
    std::size_t storedRecordCount() const { return m_byStoreKey.size(); }

    // Frees the deleted records the last save removed, then lets go of the records of every loto read in that
    // nothing holds, unless changes are pending. Runs after the current event (see postRelease).
    void releaseUnused();
    // Asks for releaseUnused() once the current event is over.
    void postRelease();

    // While a scope is open, setters mark nothing changed: the store is filling records it read.
    class LoadingScope
    {
    public:
        explicit LoadingScope(ObjectContext& context);
        ~LoadingScope();
        Q_DISABLE_COPY_MOVE(LoadingScope)

    private:
        ObjectContext& m_context;
    };

signals:
    // A loto was inserted, deleted or changed; the live list of lotos re-reads.
    void gameNightsChanged();

private:
    friend class Record;
    friend class NightHold;

    template <class T> T* adopt(T* record)
    {
        m_owned.emplace(record, std::unique_ptr<Record>(record));
        return record;
    }
    void markStored(Record* record, qint64 storeKey);
    void recordTouched(Record* record);
    void insertTree(Record* record);
    void hold(qint64 nightKey);
    void letGo(qint64 nightKey);
    void unloadRecordsOf(GameNight* night);

    Clock& m_clock;
    std::function<void()> m_writer;
    std::unordered_map<Record*, std::unique_ptr<Record>> m_owned;
    std::array<std::unordered_set<Record*>, recordTypeCount> m_inserted;
    std::unordered_set<Record*> m_stored;
    std::vector<Record*> m_pendingInsert;
    std::unordered_set<Record*> m_pendingUpdate;
    std::vector<Record*> m_pendingDelete;
    std::vector<Record*> m_releasable;
    std::unordered_map<qint64, Record*> m_byStoreKey;
    std::function<void(GameNight&)> m_nightLoader;
    std::function<void(GameNight&)> m_logLoader;
    std::function<void()> m_everythingLoader;
    // The lotos whose records were read in on demand, and how many holds each loto (by store key) has.
    std::unordered_set<GameNight*> m_loadedOnDemand;
    std::unordered_map<qint64, int> m_holds;
    qint64 m_nextStoreKey = 1;
    int m_loadingDepth = 0;
    bool m_loadingEverything = false;
};
