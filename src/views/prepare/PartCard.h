#pragma once

#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class AddGameBar;
class BoardIconButton;
class FoldToggle;
class Game;
class GameCard;
class GamePart;
class PrizeBoard;
class QLabel;
class QVBoxLayout;
struct BoardChecks;
struct ProgramRoom;

// The folds of the program: the ids of the parts and games shown folded, one set for both, owned by the
// accordion and never stored in the loto.
struct ProgramFolds
{
    std::set<QUuid> collapsed;
    // Asks the accordion to redraw after a fold changed.
    std::function<void()> changed;
};

// One part of the program: its header folds it, sums up all of its games and, while editing is allowed,
// moves and deletes it; unfolded, its games (only those holding a match during a search) and the bar that
// adds a game. Game cards are kept by game across redraws.
class PartCard final : public QWidget
{
    Q_OBJECT

public:
    PartCard(PrizeBoard& board, ProgramFolds& folds, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PartCard)

    // `position` and `count` place the part among the program's parts. A game card not shown yet that
    // starts beyond the room's limit dozes; the room is carried past the part.
    void showPart(
        GamePart& part, bool editable, const BoardChecks& checks, qint64 position, qint64 count, ProgramRoom& room);
    // Follows a new search over a part shown for the search before, the program unchanged since: the games
    // shown before only relight their prizes, a game the search brings back is shown afresh from `checks`,
    // or dozes beyond the room's limit. False when a game has no card yet: the part must be shown afresh.
    bool refreshSearch(const std::function<const BoardChecks&()>& checks, ProgramRoom& room);
    // Wakes the dozing game cards whose room `wanted` picks; true when one woke.
    bool wakeGames(const std::function<bool(const QWidget&)>& wanted, const BoardChecks& checks);
    bool hasDozingGames() const;

    GamePart* part() const { return m_part; }
    bool folded() const { return m_folded; }
    QString summaryText() const;
    FoldToggle& foldButton() const { return *m_fold; }
    BoardIconButton& upButton() const { return *m_up; }
    BoardIconButton& downButton() const { return *m_down; }
    BoardIconButton& deleteButton() const { return *m_delete; }
    AddGameBar& addGameBar() const { return *m_addGame; }
    std::vector<GameCard*> gameCards() const;
    void askToDelete();

signals:
    // One of its dozing game cards was painted.
    void dozingGamePainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void toggle();
    void move(qint64 offset);
    void showGames(GamePart& part, const BoardChecks& checks, ProgramRoom& room);
    void showGame(GameCard& card, Game& game, const BoardChecks& checks);
    // Dozes a card not yet on screen when the room is past its limit, else shows its game; then carries the
    // room past it.
    void placeGame(GameCard& card, Game& game, const std::function<const BoardChecks&()>& checks, ProgramRoom& room);
    GameCard* makeGameCard();
    void dropGameCard(GameCard* card);
    // The blank room of a card's last height that stands for it while it dozes: the card stays hidden, as
    // showing or hiding its hundreds of widgets is what the dozing saves.
    QWidget& space(const GameCard& card) const;
    bool dozing(const GameCard& card) const;
    void doze(GameCard& card);
    void wake(GameCard& card, Game& game, const BoardChecks& checks);
    // A game folded away or left out by the search.
    void leaveOut(GameCard& card);
    // Carries the room past the part's header, or past its bottom.
    void enterRoom(ProgramRoom& room) const;
    static void leaveRoom(ProgramRoom& room);

    PrizeBoard& m_board;
    ProgramFolds& m_folds;
    QVBoxLayout* m_games;
    FoldToggle* m_fold;
    QLabel* m_title;
    QLabel* m_summary;
    BoardIconButton* m_up;
    BoardIconButton* m_down;
    BoardIconButton* m_delete;
    QLabel* m_noGame;
    AddGameBar* m_addGame;
    std::map<QUuid, GameCard*> m_gameCards;
    std::map<const GameCard*, QWidget*> m_spaces;
    std::vector<GameCard*> m_shown;
    // The cards in the games' layout, in order.
    std::vector<GameCard*> m_order;
    GamePart* m_part = nullptr;
    bool m_folded = false;
    bool m_editable = false;
};
