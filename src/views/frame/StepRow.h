#pragma once

#include "views/frame/StepsColumn.h"

#include <QWidget>

class AdminThemed;
class CompactLabel;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

// One step of the steps column: its badge, title, status and chevron as one button, and under the
// displayed step its detail (given by the column). Its colours show at 40 % when it can be neither shown
// nor opened.
class StepRow final : public QWidget
{
    Q_OBJECT

public:
    StepRow(AdminThemed& look, GameNightStep step, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(StepRow)

    // The row takes the detail (or none) and drops the previous one; the detail it holds already stays.
    void show(const StepsColumn::RowState& state, QWidget* detail);
    QAbstractButton* button() const { return m_button; }
    QString statusText() const;

signals:
    void openRequested(GameNightStep step);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AdminThemed& m_look;
    GameNightStep m_step;
    StepsColumn::RowState m_state;
    QAbstractButton* m_button;
    QWidget* m_badge;
    QLabel* m_title;
    QLabel* m_subtitle;
    CompactLabel* m_lock;
    QWidget* m_chevron;
    QVBoxLayout* m_column;
    QWidget* m_detail = nullptr;
};
