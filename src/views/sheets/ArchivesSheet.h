#pragma once

#include "views/frame/SheetPresenter.h"

#include <QUuid>
#include <QWidget>

#include <optional>

class AdminThemed;
class ArchivedNightsModel;
class GameNightRecap;
class Interface;
class QListView;
class QStackedWidget;

// Every loto of the store on the left, the recap of the one selected on the right; nothing is edited here.
// The first opening of a run selects the coordinator's remembered loto (else the newest) and remembers it;
// later choices in the list select here only. The list follows the store and keeps the selection by the
// loto's identifier; a selected loto that is gone leaves the empty state.
class ArchivesSheet final : public QWidget
{
    Q_OBJECT

public:
    ArchivesSheet(AdminThemed& look, Interface& coordinator, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(ArchivesSheet)

    static SheetPresenter::Content content(AdminThemed& look, Interface& coordinator);

    const std::optional<QUuid>& selection() const { return m_selection; }
    // The recap shown, or none for the empty state.
    GameNightRecap* recap() const { return m_recap; }
    ArchivedNightsModel& model() const { return *m_model; }
    void close();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeEmptyState();
    QWidget* makeBar();
    void chooseSelection();
    void userSelected();
    void showSelectionInList();
    void showDetail();

    AdminThemed& m_look;
    Interface& m_coordinator;
    ArchivedNightsModel* m_model;
    QListView* m_list = nullptr;
    QStackedWidget* m_detail = nullptr;
    QWidget* m_emptyState = nullptr;
    GameNightRecap* m_recap = nullptr;
    std::optional<QUuid> m_selection;
    // Set while the sheet itself moves the list's selection, which is no choice of the organiser.
    bool m_placingSelection = false;
};
