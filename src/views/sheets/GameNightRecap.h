#pragma once

#include "model/NightHold.h"
#include "views/sheets/RecapTexts.h"

#include <QScrollArea>
#include <QUuid>

class AdminThemed;
class CoalescedRefresh;
class GameNight;
class Interface;
class QLabel;
class QVBoxLayout;

// Everything that happened in one loto, read-only, game by game and draw goal by draw goal, with the exports
// of its recap and journal as PDF. It holds the loto's identifier, never the record: every text is read
// again from the store after each change, so the recap follows the loto and never outlives it.
class GameNightRecap final : public QScrollArea
{
    Q_OBJECT

public:
    GameNightRecap(AdminThemed& look, Interface& coordinator, const QUuid& night, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GameNightRecap)

    const QUuid& nightId() const { return m_nightId; }
    const RecapTexts& texts() const { return m_texts; }
    void exportSummary();
    void exportLog();

private:
    QWidget* makeHeader();
    QWidget* makeGameCard(const GameCardTexts& game);
    QWidget* makeTargetBlock(const TargetBlockTexts& target, QWidget* parent);
    GameNight* night() const;
    void refresh();
    void rebuildCards();

    AdminThemed& m_look;
    Interface& m_coordinator;
    QUuid m_nightId;
    // The loto's records stay in memory while the recap shows them.
    NightHold m_hold;
    CoalescedRefresh* m_refresh;
    RecapTexts m_texts;
    bool m_filled = false;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    std::vector<QWidget*> m_cards;
};
