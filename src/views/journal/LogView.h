#pragma once

#include "views/frame/SheetPresenter.h"

#include <QWidget>

class AdminThemed;
class Interface;
class LogRowsModel;
class QComboBox;
class QDialog;
class QLabel;
class QListView;
class QPushButton;

// The sheet "Journal": the open loto's journal, newest line first and read-only, following the engine while
// it is open; a choice of game that narrows it, the count of the lines shown, the journal saved as PDF
// through the save panel. Selected lines copy as text.
class LogView final : public QWidget
{
    Q_OBJECT

public:
    LogView(AdminThemed& look, Interface& interface, QDialog& sheet, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(LogView)

    // What the sheet registry shows for the coordinator's journal sheet.
    static SheetPresenter::Content content(AdminThemed& look, Interface& interface);

    LogRowsModel& model() const { return *m_model; }
    QComboBox* filterBox() const { return m_filter; }
    QListView* list() const { return m_list; }
    QWidget* emptyView() const { return m_empty; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* closeButton() const { return m_close; }

private:
    QWidget* buildHeader();
    QWidget* buildList();
    QWidget* buildFooter();
    void refreshFilterChoices();
    void refreshFooter();
    void chooseFilter(int index);

    AdminThemed& m_look;
    Interface& m_interface;
    QDialog& m_sheet;
    LogRowsModel* m_model;
    QComboBox* m_filter = nullptr;
    QListView* m_list = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    bool m_refreshQueued = false;
};
