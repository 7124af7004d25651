#include "model/ObjectContext.h"

#include "model/Clock.h"
#include "model/GameNight.h"
#include "model/Saturating.h"

#include <QMetaObject>

ObjectContext::ObjectContext(Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{}

ObjectContext::~ObjectContext() = default;

void ObjectContext::insert(Record* record)
{
    Q_ASSERT(&record->context() == this);
    if (record->m_deleted || record->m_inserted) {
        return;
    }
    insertTree(record);
}

void ObjectContext::insertTree(Record* record)
{
    if (record->m_inserted || record->m_deleted) {
        return;
    }
    record->m_inserted = true;
    if (record->m_storeKey == 0) {
        // Keys run out only in a hand-made store that used the last one: the key is then taken again, and the
        // save that writes it fails with the store's error rather than wrap round.
        record->m_storeKey = m_nextStoreKey;
        m_nextStoreKey = saturatingAdd(m_nextStoreKey, 1);
    }
    m_inserted[static_cast<int>(record->type())].insert(record);
    if (m_loadingDepth == 0 && !m_stored.contains(record)) {
        m_pendingInsert.push_back(record);
    }
    if (record->type() == RecordType::GameNight) {
        emit gameNightsChanged();
    }
    record->forEachLinked([this](Record* child) { insertTree(child); });
}

void ObjectContext::remove(Record* record)
{
    Q_ASSERT(&record->context() == this);
    if (record->m_deleted) {
        return;
    }
    record->m_deleted = true;
    record->applyDeleteRules();
    const bool wasInserted = record->m_inserted;
    record->m_inserted = false;
    m_inserted[static_cast<int>(record->type())].erase(record);
    m_pendingUpdate.erase(record);
    if (m_stored.contains(record)) {
        m_pendingDelete.push_back(record);
    } else {
        std::erase(m_pendingInsert, record);
        // Never written: it can go once the next save is through, like any other deleted record.
        m_releasable.push_back(record);
    }
    if (record->type() == RecordType::GameNight) {
        // Its records go with it: there is nothing left to let go.
        m_loadedOnDemand.erase(static_cast<GameNight*>(record));
        if (wasInserted) {
            emit gameNightsChanged();
        }
    }
}

void ObjectContext::recordTouched(Record* record)
{
    if (m_loadingDepth > 0 || record->m_deleted || !record->m_inserted) {
        return;
    }
    if (m_stored.contains(record)) {
        m_pendingUpdate.insert(record);
    }
    if (record->type() == RecordType::GameNight) {
        emit gameNightsChanged();
    }
}

void ObjectContext::save()
{
    if (m_writer) {
        m_writer();
        return;
    }
    markSaved();
}

ObjectContext::PendingChanges ObjectContext::pendingChanges() const
{
    PendingChanges changes;
    changes.inserted = m_pendingInsert;
    changes.updated.assign(m_pendingUpdate.begin(), m_pendingUpdate.end());
    std::sort(changes.updated.begin(), changes.updated.end(), [](const Record* a, const Record* b) {
        return a->storeKey() < b->storeKey();
    });
    changes.deleted = m_pendingDelete;
    return changes;
}

bool ObjectContext::hasPendingChanges() const
{
    return !m_pendingInsert.empty() || !m_pendingUpdate.empty() || !m_pendingDelete.empty();
}

void ObjectContext::markSaved()
{
    for (Record* record : m_pendingInsert) {
        m_stored.insert(record);
        m_byStoreKey[record->m_storeKey] = record;
    }
    for (Record* record : m_pendingDelete) {
        m_stored.erase(record);
        m_byStoreKey.erase(record->m_storeKey);
        m_releasable.push_back(record);
    }
    m_pendingInsert.clear();
    m_pendingUpdate.clear();
    m_pendingDelete.clear();
}

void ObjectContext::releaseDeleted()
{
    for (Record* record : m_releasable) {
        m_owned.erase(record);
    }
    m_releasable.clear();
}

void ObjectContext::releaseUnused()
{
    releaseDeleted();
    // A loto with pending changes keeps its records until they are written.
    if (hasPendingChanges()) {
        return;
    }
    const std::vector<GameNight*> loaded(m_loadedOnDemand.begin(), m_loadedOnDemand.end());
    for (GameNight* night : loaded) {
        if (!m_holds.contains(night->m_storeKey)) {
            unloadRecordsOf(night);
        }
    }
}

void ObjectContext::postRelease()
{
    // Queued behind what the current event has posted already (the views' refreshes among them).
    QMetaObject::invokeMethod(
        this, [this] { releaseUnused(); }, Qt::QueuedConnection);
}

void ObjectContext::reserveStoreKeysUpTo(qint64 highestUsed)
{
    m_nextStoreKey = std::max(m_nextStoreKey, saturatingAdd(highestUsed, 1));
}

void ObjectContext::setLoaders(std::function<void(GameNight&)> night,
                               std::function<void(GameNight&)> log,
                               std::function<void()> everything)
{
    m_nightLoader = std::move(night);
    m_logLoader = std::move(log);
    m_everythingLoader = [this, everything = std::move(everything)] {
        // What is read in for a look at everything stays in memory.
        m_loadingEverything = true;
        everything();
        m_loadingEverything = false;
    };
}

void ObjectContext::markRecordsInStore(GameNight& night, qint64 gameCount, qint64 filledPartCount)
{
    night.m_recordsLoaded = false;
    night.m_logLoaded = false;
    night.m_storedShape = {gameCount, filledPartCount};
}

void ObjectContext::loadRecordsOf(const GameNight& night)
{
    // Every record is made non-const by this context; reading one in changes no value the reader sees.
    auto& loading = const_cast<GameNight&>(night);
    if (loading.m_recordsLoaded) {
        return;
    }
    // Set first: the store links the records it reads through the loto's own lists.
    loading.m_recordsLoaded = true;
    if (m_nightLoader) {
        m_nightLoader(loading);
    }
    if (!m_loadingEverything) {
        m_loadedOnDemand.insert(&loading);
        // Read in for a moment (an export, a check) with nothing holding it: let go after this event.
        postRelease();
    }
}

void ObjectContext::loadLogOf(const GameNight& night)
{
    loadRecordsOf(night);
    auto& loading = const_cast<GameNight&>(night);
    if (loading.m_logLoaded) {
        return;
    }
    loading.m_logLoaded = true;
    if (m_logLoader) {
        m_logLoader(loading);
    }
    if (!m_loadingEverything) {
        postRelease();
    }
}

Record* ObjectContext::storedRecord(qint64 storeKey) const
{
    const auto found = m_byStoreKey.find(storeKey);
    return found == m_byStoreKey.end() ? nullptr : found->second;
}

void ObjectContext::hold(qint64 nightKey)
{
    ++m_holds[nightKey];
}

void ObjectContext::letGo(qint64 nightKey)
{
    const auto found = m_holds.find(nightKey);
    if (found != m_holds.end() && --found->second == 0) {
        m_holds.erase(found);
        postRelease();
    }
}

// The loto's records are those reachable from it through lists and links. When that reaches another loto (a
// hand-made store may link records across lotos), both stay in memory for the rest of the run.
void ObjectContext::unloadRecordsOf(GameNight* night)
{
    m_loadedOnDemand.erase(night);
    std::unordered_set<Record*> reached{night};
    std::vector<Record*> toVisit{night};
    bool reachesAnotherNight = false;
    while (!toVisit.empty() && !reachesAnotherNight) {
        Record* record = toVisit.back();
        toVisit.pop_back();
        record->forEachLinked([&](Record* linked) {
            if (reached.insert(linked).second) {
                reachesAnotherNight = reachesAnotherNight || linked->type() == RecordType::GameNight;
                toVisit.push_back(linked);
            }
        });
    }
    if (reachesAnotherNight) {
        return;
    }
    night->m_storedShape = night->shapeOfRecords();
    night->m_games.clear();
    night->m_parts.clear();
    night->m_log.clear();
    night->m_products.clear();
    night->m_recordsLoaded = false;
    night->m_logLoaded = false;
    reached.erase(night);
    for (Record* record : reached) {
        m_inserted[static_cast<int>(record->type())].erase(record);
        m_stored.erase(record);
        m_byStoreKey.erase(record->m_storeKey);
        m_owned.erase(record);
    }
}

void ObjectContext::markStored(Record* record, qint64 storeKey)
{
    const LoadingScope loading(*this);
    record->m_storeKey = storeKey;
    reserveStoreKeysUpTo(storeKey);
    m_stored.insert(record);
    m_byStoreKey[storeKey] = record;
    record->m_inserted = true;
    m_inserted[static_cast<int>(record->type())].insert(record);
}

ObjectContext::LoadingScope::LoadingScope(ObjectContext& context)
    : m_context(context)
{
    ++m_context.m_loadingDepth;
}

ObjectContext::LoadingScope::~LoadingScope()
{
    --m_context.m_loadingDepth;
}
