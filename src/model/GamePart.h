/*
 * Declares a numbered, ordered group of games that may hang on a night. Setters pass through
 * assign, and the two links have no setter: games change by appendGame() and removeGame(), the
 * night by the methods of GameNight.
 */
#pragma once

#include "model/Record.h"

#include <QDateTime>

class Game;
class GameNight;

// A part ("partie") of the program: a group of games.
class GamePart final : public Record
{
public:
    static constexpr RecordType recordType = RecordType::GamePart;
    RecordType type() const override { return recordType; }

    qint64 number() const { return m_number; }
    void setNumber(qint64 value) { assign(m_number, value); }
    qint64 order() const { return m_order; }
    void setOrder(qint64 value) { assign(m_order, value); }
    const QDateTime& createdAt() const { return m_createdAt; }
    void setCreatedAt(const QDateTime& value) { assign(m_createdAt, value); }

    GameNight* night() const { return m_night; }
    // Unlike GameNight::games(), this returns the list as it stands and loads nothing.
    const std::vector<Game*>& games() const { return m_games; }
    void appendGame(Game* game);
    void removeGame(Game* game);
    // By order alone: games of equal order keep their place in the list.
    std::vector<Game*> sortedGames() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    // GameNight hands &GamePart::m_night to relink and compares it in removePart(), so it needs
    // access to the private pointer.
    friend class GameNight;
    explicit GamePart(ObjectContext& context);
    GamePart(ObjectContext& context, qint64 number, qint64 order);

    qint64 m_number = 1;
    qint64 m_order = 1;
    QDateTime m_createdAt;
    // Null while the part belongs to no night; applyDeleteRules() tests for that.
    GameNight* m_night = nullptr;
    std::vector<Game*> m_games;
};
