#pragma once

#include <QStringList>
#include <QWidget>

class AdminThemed;

// The one line under the grid that explains its marks: the draw goals (or "sorti (fond plein)" for a game
// with a single one), "dans le bol" and "dernier".
class GridLegend final : public QWidget
{
    Q_OBJECT

public:
    explicit GridLegend(AdminThemed& look, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridLegend)

    void setTargetLabels(const QStringList& labels);
    // The texts of its items, in order.
    QStringList itemTexts() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    QStringList m_labels;
};
