#pragma once

#include <QAbstractButton>

class AdminThemed;
class BusyIcon;
class QHBoxLayout;
class QLabel;

// The header of a part or game card that folds and unfolds it: a chevron, the card's title and what follows
// it in the row; the whole row takes the click.
class FoldToggle final : public QAbstractButton
{
    Q_OBJECT

public:
    FoldToggle(AdminThemed& look, int chevronSize, int spacing, QWidget* parent);
    Q_DISABLE_COPY_MOVE(FoldToggle)

    void setExpanded(bool expanded);
    bool expanded() const { return m_expanded; }
    // The row after the chevron, where the card puts its title and description.
    QHBoxLayout& row() const { return *m_row; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BusyIcon* m_chevronDown;
    BusyIcon* m_chevronRight;
    QHBoxLayout* m_row;
    bool m_expanded = true;
};
