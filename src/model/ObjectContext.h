#pragma once

#include "model/Record.h"

#include <QObject>

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class Clock;
class GameNight;

// Owns every record of one store and tracks what the next save must write. A deleted record stays alive
// (readable, detached) until releaseDeleted() after the save that removed it, so no pointer that a view or
// an operation still holds can dangle within the current event.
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
    template <class T>
    std::vector<T*> fetch(const std::function<bool(const T&)>& where = {},
                          const std::function<bool(const T&, const T&)>& before = {}) const
    {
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

    // Store keys are handed out from here; the store moves the start past the keys it read.
    void reserveStoreKeysUpTo(qint64 highestUsed);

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

    template <class T> T* adopt(T* record)
    {
        m_owned.emplace(record, std::unique_ptr<Record>(record));
        return record;
    }
    void markStored(Record* record, qint64 storeKey);
    void recordTouched(Record* record);
    void insertTree(Record* record);

    Clock& m_clock;
    std::function<void()> m_writer;
    std::unordered_map<Record*, std::unique_ptr<Record>> m_owned;
    std::array<std::unordered_set<Record*>, recordTypeCount> m_inserted;
    std::unordered_set<Record*> m_stored;
    std::vector<Record*> m_pendingInsert;
    std::unordered_set<Record*> m_pendingUpdate;
    std::vector<Record*> m_pendingDelete;
    std::vector<Record*> m_releasable;
    qint64 m_nextStoreKey = 1;
    int m_loadingDepth = 0;
};
