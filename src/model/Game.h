#pragma once

#include "model/Record.h"
#include "model/Vocabularies.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <vector>

class Draw;
class GameNight;
class GamePart;
class Prize;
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

    std::vector<Target*> sortedTargets() const;
    // Every draw by sequence, undone ones included.
    std::vector<Draw*> sortedDraws() const;
    // The draws still counted, by sequence.
    std::vector<Draw*> activeDraws() const;
    // The first draw goal by order that is neither closed nor skipped; none when every one is.
    Target* activeTarget() const;
    // For each number drawn and not undone, the index in sortedTargets() of the draw goal it counted for.
    std::map<qint64, int> tirageByNumber() const;

    // "Partie 2 · jeu 3"; "Partie 7" (the game's own number) without a part.
    QString label() const;
    // label() as it reads inside a sentence: "partie 2 · jeu 3".
    QString labelInSentence() const;
    // label() when the part holds several games, else "Partie 2".
    QString compactLabel() const;
    // The hall screen's form of compactLabel(), in capitals.
    QString hallLabel() const;
    // The part's place among the program's parts that hold games; its stored number when it has no loto.
    qint64 partNumber() const;
    // The game's place in its part, from 1.
    qint64 numberInPart() const;

protected:
    void forEachLinked(const std::function<void(Record*)>& visit) const override;
    void applyDeleteRules() override;

private:
    friend class ObjectContext;
    friend class GameNight;
    friend class GamePart;
    explicit Game(ObjectContext& context);
    Game(ObjectContext& context, qint64 number, GameFormat format, qint64 order);

    // In a part of two games or more: only then do the short labels name the game within its part.
    bool sharesItsPart() const;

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

// The prizes of these games in program order: game by game as given, then draw goals and prizes by order.
std::vector<Prize*> allPrizes(const std::vector<Game*>& games);
// Sorts in place by order alone: unlike GameNight::sortedGames(), equal orders keep their place in the list.
void sortGamesByOrder(std::vector<Game*>& games);
