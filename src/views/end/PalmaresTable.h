#pragma once

#include "views/end/Palmares.h"

#include <QWidget>

#include <vector>

class AdminThemed;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// "Palmarès · lots à remettre": a title, the column headings and one row per prize to hand out, in a card
// whose rows scroll; "Aucun lot dans le programme." when there is none. The four columns share their widths
// across the headings and every row.
class PalmaresTable final : public QWidget
{
    Q_OBJECT

public:
    explicit PalmaresTable(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PalmaresTable)

    // Rebuilds the rows only when they differ from the shown ones, so the scroll position survives a save.
    void setRows(const std::vector<Palmares::Row>& rows);
    const std::vector<Palmares::Row>& rows() const { return m_rows; }
    // The row widgets, in list order.
    std::vector<QWidget*> rowViews() const;
    QLabel* emptyLabel() const { return m_empty; }

    struct ColumnWidths
    {
        int place;
        int winner;
        int content;
        bool operator==(const ColumnWidths&) const = default;
    };
    // The widths of the middle columns for the width of a row between its paddings.
    static ColumnWidths columnWidthsFor(int innerWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitle();
    QWidget* buildHeadings();
    QWidget* buildRow(const Palmares::Row& row);
    void applyColumnWidths();

    AdminThemed& m_look;
    std::vector<Palmares::Row> m_rows;
    bool m_built = false;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QLabel* m_empty = nullptr;
    // The place and winner cells of the headings and of every row, resized together.
    std::vector<QWidget*> m_placeCells;
    std::vector<QWidget*> m_winnerCells;
    std::vector<QWidget*> m_rowViews;
};
