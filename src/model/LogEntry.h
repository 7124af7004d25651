#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>

#include <optional>

class Game;
class GameNight;

// One line of a loto's journal. Entries are never changed after they are made.
class LogEntry final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::LogEntry;
    RecordType type() const override { return recordType; }

    const QDateTime& timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime& value) { assign(m_timestamp, value); }
    qint64 sequence() const { return m_sequence; }
    void setSequence(qint64 value) { assign(m_sequence, value); }
    const QString& kindRaw() const { return m_kindRaw; }
    void setKindRaw(const QString& value) { assign(m_kindRaw, value); }
    const QString& label() const { return m_label; }
    void setLabel(const QString& value) { assign(m_label, value); }
    // A copy of the game's number when the entry was made: renumbering later does not change it.
    const std::optional<qint64>& gameNumber() const { return m_gameNumber; }
    void setGameNumber(const std::optional<qint64>& value) { assign(m_gameNumber, value); }
    const std::optional<QUuid>& gameID() const { return m_gameID; }
    void setGameID(const std::optional<QUuid>& value) { assign(m_gameID, value); }

    // No kind for a text outside the vocabulary: such an entry is still listed with its label.
    std::optional<LogEventKind> kind() const { return fromRawText<LogEventKind>(m_kindRaw); }

    GameNight* night() const { return m_night; }

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class GameNight;
    explicit LogEntry(ObjectContext& context);
    LogEntry(ObjectContext& context,
             LogEventKind kind,
             const QString& label,
             qint64 sequence,
             const Game* game,
             const QDateTime& timestamp);

    QDateTime m_timestamp;
    qint64 m_sequence = 0;
    QString m_kindRaw;
    QString m_label;
    std::optional<qint64> m_gameNumber;
    std::optional<QUuid> m_gameID;
    GameNight* m_night = nullptr;
};
