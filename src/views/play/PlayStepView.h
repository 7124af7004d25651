#pragma once

#include "views/play/PlayActions.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

class AdminThemed;
class CoalescedRefresh;
class GameNightController;
class GridLegend;
class Interface;
class IntermissionBanner;
class PlayControls;
class PlayGrid;
class PlayHeader;
class QGraphicsOpacityEffect;
class QLabel;
class QVBoxLayout;

// Step 3, "Jouer": the header with the trail, the intermission banner while the loto is in intermission, the
// controls column and the grid column with its counter,
// its grid and its legend. A pure view over the engine and the coordinator: it redraws after their
// changes, at most once per pass of the event loop.
class PlayStepView final : public QWidget
{
    Q_OBJECT

public:
    PlayStepView(AdminThemed& look,
                 GameNightController& ctl,
                 Interface& interface,
                 PlayActions actions,
                 std::function<QDateTime()> now,
                 QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlayStepView)

    void refresh();
    bool inIntermission() const;

    PlayHeader& header() const { return *m_header; }
    PlayControls& controls() const { return *m_controls; }
    PlayGrid& grid() const { return *m_grid; }
    GridLegend& legend() const { return *m_legend; }
    QLabel& counter() const { return *m_counter; }
    // None outside an intermission.
    IntermissionBanner* banner() const;
    double gridColumnOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshGrid();
    void refreshBanner();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    PlayActions m_actions;
    std::function<QDateTime()> m_now;
    QVBoxLayout* m_page;
    PlayHeader* m_header;
    QPointer<IntermissionBanner> m_banner;
    PlayControls* m_controls;
    QWidget* m_gridColumn;
    QLabel* m_counter;
    PlayGrid* m_grid;
    GridLegend* m_legend;
    QGraphicsOpacityEffect* m_dimming;
    CoalescedRefresh* m_refresh;
};
