#pragma once

#include "model/Record.h"

#include <QDateTime>

#include <optional>

class Game;

// A number drawn in a game. An undone number stays in its game's list, marked cancelled.
class Draw final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::Draw;
    RecordType type() const override { return recordType; }

    qint64 value() const { return m_value; }
    void setValue(qint64 value) { assign(m_value, value); }
    const QDateTime& timestamp() const { return m_timestamp; }
    void setTimestamp(const QDateTime& value) { assign(m_timestamp, value); }
    // Draws the game held before this one, undone ones included: 0 for the first.
    qint64 sequence() const { return m_sequence; }
    void setSequence(qint64 value) { assign(m_sequence, value); }
    bool cancelled() const { return m_cancelled; }
    void setCancelled(bool value) { assign(m_cancelled, value); }
    const std::optional<QDateTime>& cancelledAt() const { return m_cancelledAt; }
    void setCancelledAt(const std::optional<QDateTime>& value) { assign(m_cancelledAt, value); }

    Game* game() const { return m_game; }

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class Game;
    explicit Draw(ObjectContext& context);
    Draw(ObjectContext& context, qint64 value, qint64 sequence);

    qint64 m_value = 0;
    QDateTime m_timestamp;
    qint64 m_sequence = 0;
    bool m_cancelled = false;
    std::optional<QDateTime> m_cancelledAt;
    Game* m_game = nullptr;
};
