/*
 * Hands a record's changes, its joining of the store and its deletion to the context it holds.
 */
#include "model/Record.h"

#include "model/ObjectContext.h"

Record::Record(ObjectContext& context)
    : m_context(context)
    , m_id(QUuid::createUuid())
{}

void Record::touch()
{
    m_context.recordTouched(this);
}

void Record::joinStoreTogether(Record* a, Record* b)
{
    // Nothing happens when both are in the store or neither is; otherwise the one inside brings in
    // the other.
    if (a->m_inserted && !b->m_inserted) {
        a->m_context.insertTree(b);
    } else if (b->m_inserted && !a->m_inserted) {
        b->m_context.insertTree(a);
    }
}

void Record::deleteRecord(Record* record)
{
    record->m_context.remove(record);
}
