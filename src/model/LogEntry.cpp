/*
 * Builds a journal entry and ties it to its night; deleting the entry takes it off that night's
 * log.
 */
#include "model/LogEntry.h"

#include "model/Game.h"
#include "model/GameNight.h"
#include "model/ObjectContext.h"

LogEntry::LogEntry(ObjectContext& context)
    : Record(context)
{}

LogEntry::LogEntry(ObjectContext& context,
                   LogEventKind kind,
                   const QString& label,
                   qint64 sequence,
                   const Game* game,
                   const QDateTime& timestamp)
    : Record(context)
    , m_timestamp(timestamp)
    , m_sequence(sequence)
    , m_kindRaw(rawText(kind))
    , m_label(label)
{
    // The number and id are copied and no pointer is kept, so the entry does not depend on the
    // game living on. Without a game both stay empty.
    if (game) {
        m_gameNumber = game->number();
        m_gameID = game->id();
    }
}

void LogEntry::forEachLinked(const std::function<void(Record*)>& visit) const
{
    visitLink(m_night, visit);
}

void LogEntry::applyDeleteRules()
{
    if (m_night) {
        m_night->removeLog(this);
    }
}
