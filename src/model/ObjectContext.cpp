#include "model/ObjectContext.h"

#include "model/Clock.h"
#include "model/Saturating.h"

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
    if (wasInserted && record->type() == RecordType::GameNight) {
        emit gameNightsChanged();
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
    }
    for (Record* record : m_pendingDelete) {
        m_stored.erase(record);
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

void ObjectContext::reserveStoreKeysUpTo(qint64 highestUsed)
{
    m_nextStoreKey = std::max(m_nextStoreKey, saturatingAdd(highestUsed, 1));
}

void ObjectContext::markStored(Record* record, qint64 storeKey)
{
    const LoadingScope loading(*this);
    record->m_storeKey = storeKey;
    reserveStoreKeysUpTo(storeKey);
    m_stored.insert(record);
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
