#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>

#include <optional>

class Draw;
class GameNight;
class GamePart;
class Target;

// A game ("jeu") of the program, with its draw goals and the numbers drawn in it.
class Game final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::Game;
    RecordType type() const override { return recordType; }

    qint64 number() const { return m_number; }
    void setNumber(qint64 value) { assign(m_number, value); }
    const QString& statusRaw() const { return m_statusRaw; }
    void setStatusRaw(const QString& value) { assign(m_statusRaw, value); }
    const QString& formatRaw() const { return m_formatRaw; }
    void setFormatRaw(const QString& value) { assign(m_formatRaw, value); }
    qint64 order() const { return m_order; }
    void setOrder(qint64 value) { assign(m_order, value); }
    const QDateTime& createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& value) { assign(m_createdAt, value); }
    const std::optional<QDateTime>& startedAt() const { return m_startedAt; }
    void setStartedAt(const std::optional<QDateTime>& value) { assign(m_startedAt, value); }
    const std::optional<QDateTime>& finishedAt() const { return m_finishedAt; }
    void setFinishedAt(const std::optional<QDateTime>& value) { assign(m_finishedAt, value); }

    // Unknown texts read as upcoming and classic.
    GameStatus status() const { return fromRawText<GameStatus>(m_statusRaw).value_or(GameStatus::upcoming); }
    void setStatus(GameStatus value) { setStatusRaw(rawText(value)); }
    GameFormat format() const { return fromRawText<GameFormat>(m_formatRaw).value_or(GameFormat::classic); }

    GameNight* night() const { return m_night; }
    GamePart* part() const { return m_part; }
    const std::vector<Target*>& targets() const { return m_targets; }
    void appendTarget(Target* target);
    void removeTarget(Target* target);
    const std::vector<Draw*>& draws() const { return m_draws; }
    void appendDraw(Draw* draw);
    void removeDraw(Draw* draw);

protected:
    void forEachChild(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class GameNight;
    friend class GamePart;
    explicit Game(ObjectContext& context);
    Game(ObjectContext& context, qint64 number, GameFormat format, qint64 order);

    qint64 m_number = 0;
    QString m_statusRaw;
    QString m_formatRaw;
    qint64 m_order = 0;
    QDateTime m_createdAt;
    std::optional<QDateTime> m_startedAt;
    std::optional<QDateTime> m_finishedAt;
    GameNight* m_night = nullptr;
    GamePart* m_part = nullptr;
    std::vector<Target*> m_targets;
    std::vector<Draw*> m_draws;
};
