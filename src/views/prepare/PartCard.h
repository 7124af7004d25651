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

    // `position` and `count` place the part among the program's parts.
    void showPart(GamePart& part, bool editable, const BoardChecks& checks, qint64 position, qint64 count);
    // Follows a new search over a part shown for the search before, the program unchanged since: the games
    // shown before only relight their prizes, a game the search brings back is shown afresh from `checks`.
    // False when a game has no card yet: the part must be shown afresh.
    bool refreshSearch(const std::function<const BoardChecks&()>& checks);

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void toggle();
    void move(qint64 offset);
    void showGames(GamePart& part, const BoardChecks& checks);
    void showGame(GameCard& card, Game& game, const BoardChecks& checks);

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
    std::vector<GameCard*> m_shown;
    // The cards in the games' layout, in order.
    std::vector<GameCard*> m_order;
    GamePart* m_part = nullptr;
    bool m_folded = false;
    bool m_editable = false;
};
