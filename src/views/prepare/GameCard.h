#pragma once

#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class BoardIconButton;
class EmptyTargetCard;
class FoldToggle;
class Game;
class PrizeBoard;
class PrizeCard;
class QHBoxLayout;
class QLabel;
class QMenu;
class QVBoxLayout;
struct BoardChecks;

// One game of a part: its header folds it and shows its number, format, prizes, status and totals, with the
// controls that move it inside its part and delete it while editing is allowed; unfolded, one column per
// draw goal holds that goal's prize cards, or the card of a goal without prize. The prize cards are kept
// by prize across redraws.
class GameCard final : public QWidget
{
    Q_OBJECT

public:
    explicit GameCard(PrizeBoard& board, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GameCard)

    void showGame(Game& game, bool expanded, bool editable, const BoardChecks& checks, std::function<void()> toggle);
    // The height it was last laid out at, or a guess for a card never laid out.
    int lastHeight() const;
    // Follows a new search over the game shown, which has not changed since: its prizes relight.
    void refreshSearch();

    Game* game() const { return m_game; }
    bool expanded() const { return m_expanded; }
    QString detailLine() const;
    QString lotsLine() const;
    QString statusText() const;
    FoldToggle& foldButton() const { return *m_fold; }
    BoardIconButton& upButton() const { return *m_up; }
    BoardIconButton& downButton() const { return *m_down; }
    BoardIconButton& deleteButton() const { return *m_delete; }
    std::vector<PrizeCard*> prizeCards() const;
    std::vector<EmptyTargetCard*> emptyCards() const;
    // Up, down and delete while editing is allowed; none otherwise.
    QMenu* makeContextMenu(QWidget* parent);
    void askToDelete();

    // The game's index among the games of its part (0 when it has none), and how many games there are.
    static qint64 position(const Game& game);
    static qint64 siblingCount(const Game& game);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void move(qint64 offset);
    void showGoals(Game& game, const BoardChecks& checks);
    void refreshGoals(Game& game, const BoardChecks& checks);

    PrizeBoard& m_board;
    QVBoxLayout* m_column;
    FoldToggle* m_fold;
    QLabel* m_title;
    QLabel* m_detail;
    QLabel* m_format;
    QLabel* m_status;
    QLabel* m_lots;
    BoardIconButton* m_up;
    BoardIconButton* m_down;
    BoardIconButton* m_delete;
    QWidget* m_goals;
    QHBoxLayout* m_goalsRow;
    std::map<QUuid, PrizeCard*> m_prizeCards;
    std::vector<EmptyTargetCard*> m_emptyCards;
    QStringList m_goalsLayout;
    std::function<void()> m_toggle;
    Game* m_game = nullptr;
    bool m_expanded = true;
    bool m_editable = false;
};
