#pragma once

#include "views/look/CoalescedRefresh.h"

#include <QWidget>

class AdminThemed;
class Interface;
class MakePrizesButton;
class PoolModel;
class QLabel;
class QListView;
struct PoolFigures;

// "À placer": the units of received products not yet in a prize, one row each to drag onto a prize, the
// products placed beyond their quantity, the prize-making buttons, and a drop target that sends units and
// items dragged out of prizes back. It redraws once per pass of the event loop after the engine changes.
class UnassignedPool final : public QWidget
{
    Q_OBJECT

public:
    UnassignedPool(AdminThemed& look, Interface& interface, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(UnassignedPool)

    void refresh();
    bool targeted() const { return m_targeted; }
    PoolModel& model() const { return *m_model; }
    QListView& list() const { return *m_list; }
    QLabel& status() const { return *m_status; }
    QWidget& allPlacedLabel() const { return *m_allPlaced; }
    MakePrizesButton& buttons() const { return *m_buttons; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showStatus(const PoolFigures& figures);

    AdminThemed& m_look;
    Interface& m_interface;
    PoolModel* m_model;
    QLabel* m_status;
    MakePrizesButton* m_buttons;
    QListView* m_list;
    QWidget* m_allPlaced;
    bool m_targeted = false;
    CoalescedRefresh* m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
};
