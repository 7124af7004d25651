#pragma once

#include "views/frame/SheetPresenter.h"

#include <QUuid>
#include <QWidget>

#include <set>
#include <vector>

class AdminButton;
class AdminThemed;
class CoalescedRefresh;
class Game;
class GameNight;
class GameNightController;
class Interface;
class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// Drops games from the rest of the program while the loto is played, or puts back games dropped before. The
// whole program is listed part by part; only the games the engine says may change can be ticked. What may
// change and what is ticked are taken once, when the sheet opens; ticking touches the sheet alone, and
// "Valider" hands the choice to the coordinator, which closes the sheet first.
class LighterProgramSheet final : public QWidget
{
    Q_OBJECT

public:
    LighterProgramSheet(AdminThemed& look, Interface& coordinator, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LighterProgramSheet)

    static SheetPresenter::Content content(AdminThemed& look, Interface& coordinator);
    // Runs of consecutive games of one part; a game without part is a group of its own.
    static std::vector<std::vector<Game*>> groups(const GameNight* night);
    // "Sans lot", "Lot 12", "Lots 10 à 11"; a game that cannot change adds its status.
    static QString lotLine(const Game& game, bool editable);
    // "0 jeu à jouer", "2 jeux à jouer".
    static QString countText(qint64 kept);

    const std::set<QUuid>& kept() const { return m_kept; }
    const std::set<QUuid>& editable() const { return m_editable; }
    void validate();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The widgets of one group, kept while the program keeps its shape.
    struct GroupRows
    {
        std::vector<QUuid> games;
        QCheckBox* part = nullptr;
        // One per game of a part; none for a game without part, whose lot line stands under the part box.
        std::vector<QCheckBox*> gameBoxes;
        std::vector<QLabel*> lotLines;
    };

    void loadChoices();
    QWidget* makeFooter();
    void rebuild(const std::vector<std::vector<Game*>>& groups);
    QCheckBox* makeBox(const QFont& font, QWidget* parent);
    void refresh();
    void fillGroup(GroupRows& rows, const std::vector<Game*>& games);
    void setPartTicked(const GroupRows& rows, bool ticked);
    void setGameTicked(const QUuid& game, bool ticked);
    void close();

    AdminThemed& m_look;
    Interface& m_coordinator;
    GameNightController& m_ctl;
    CoalescedRefresh* m_refresh;
    std::set<QUuid> m_kept;
    std::set<QUuid> m_editable;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    std::vector<GroupRows> m_rows;
    QLabel* m_count = nullptr;
    AdminButton* m_validate = nullptr;
};
