#pragma once

#include "engine/BoardChecks.h"
#include "views/prepare/PartCard.h"
#include "views/prepare/PrepareTabs.h"

#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class AdminButton;
class BowlRuleRow;
class CoalescedRefresh;
class EmptyProgram;
class GameNight;
class Prize;
class PrizeBoard;
class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class RulesLine;
class SearchField;
struct ProgramRoom;

// The program column of "Lots et parties": the summary of the program with "Ajouter une partie", the bowl
// rule, the search through the prizes, the parts with their games and prizes, and the rules line. It keeps
// only the folds and the search; the cards are kept by id and redrawn at most once per pass of the event
// loop, never while a drag from the board lasts, so folds, scroll position and focus survive every change.
// During a search the game cards it brings back below the view doze until they come on screen, or until
// the organiser stops typing: a letter then costs only what it shows.
class ProgramAccordion final : public QWidget
{
    Q_OBJECT

public:
    explicit ProgramAccordion(const PrepareServices& services, QWidget* parent = nullptr);
    ~ProgramAccordion() override;
    Q_DISABLE_COPY_MOVE(ProgramAccordion)

    void refresh();
    // How many redraws ran, for the check that a burst of changes redraws once.
    qint64 refreshCount() const { return m_refreshCount; }

    PrizeBoard& board() const { return *m_board; }
    QWidget& summaryRow() const { return *m_summaryRow; }
    QLabel& summary() const { return *m_summary; }
    QString summaryText() const;
    bool partsPieceReached() const { return m_partsReached; }
    bool lotsPieceReached() const { return m_lotsReached; }
    AdminButton& addPartButton() const { return *m_addPart; }
    BowlRuleRow& bowlRule() const { return *m_bowlRule; }
    SearchField& search() const { return *m_search; }
    QScrollArea& scrollArea() const { return *m_scroll; }
    std::vector<PartCard*> partCards() const { return m_shown; }
    EmptyProgram& emptyProgram() const { return *m_emptyProgram; }
    QLabel& noMatch() const { return *m_noMatch; }
    RulesLine& rulesLine() const { return *m_rules; }
    const ProgramFolds& folds() const { return m_folds; }
    // Game cards still waiting to come on screen.
    bool hasDozingCards() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The loto, the folds, the lock or the mode changed: the next redraw shows the whole program afresh.
    void programChanged();
    // A new search over an unchanged program: only the cards whose match changed show, hide or relight.
    // False when it cannot do so (no search before or after, a card missing): the program is shown afresh.
    bool refreshSearch();
    void showMatchCount(const std::vector<Prize*>& prizes);
    void showNoMatch(const GameNight* night);
    void showSummary(const GameNight* night);
    void showParts(const GameNight* night, bool editable, const BoardChecks& checks);
    // The cards of the list and the list itself: a redraw holds their layouts.
    std::vector<QWidget*> listLayouts() const;
    // Lays out at once what a redraw or a wake changed, so the window paints it once.
    void layOutNow();
    PartCard* makePartCard();
    // Up to where the cards a search brings back are shown at once: the bottom of the view.
    ProgramRoom searchRoom() const;
    // The checks of the program as it was last drawn.
    const BoardChecks& checks();
    bool canWake() const;
    void wakeCardsInView();
    // One card at a time once the organiser pauses, so a letter typed meanwhile is not held.
    void wakeNextCard();
    void scheduleIdleWake();

    PrepareServices m_services;
    PrizeBoard* m_board;
    ProgramFolds m_folds;
    QWidget* m_summaryRow;
    QLabel* m_summary;
    AdminButton* m_addPart;
    BowlRuleRow* m_bowlRule;
    SearchField* m_search;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    EmptyProgram* m_emptyProgram;
    QLabel* m_noMatch;
    RulesLine* m_rules;
    std::map<QUuid, PartCard*> m_partCards;
    std::vector<PartCard*> m_shown;
    // The cards in the list's layout, in order.
    std::vector<PartCard*> m_order;
    bool m_partsReached = false;
    bool m_lotsReached = false;
    CoalescedRefresh* m_refresh;
    CoalescedRefresh* m_wakeInView;
    QTimer* m_idleWake;
    std::optional<BoardChecks> m_checks;
    qint64 m_refreshCount = 0;
    // The loto changed while the column was hidden: it redraws when shown again.
    bool m_stale = false;
    // Something besides the search changed since the last redraw.
    bool m_programChanged = false;
};
