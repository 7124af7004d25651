#pragma once

#include "views/settings/SettingsBinding.h"

#include <QWidget>

class AdminThemed;

// A whole number changed by one with minus and plus, never typed. The value is shown as bound, even outside
// the range: only the buttons respect the bounds (minus is off at or below the lower one, plus at or above
// the upper one). For assistive technology the stepper is one element whose value is the shown text.
class NumberStepper final : public QWidget
{
    Q_OBJECT

public:
    NumberStepper(AdminThemed& look,
                  SettingsBinding<qint64> value,
                  qint64 lowest,
                  qint64 highest,
                  const QString& unit,
                  QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NumberStepper)

    QString valueText() const;
    bool canDecrease() const;
    bool canIncrease() const;
    void decrease();
    void increase();
    // Re-reads the bound value.
    void refresh();

    QRect minusRect() const;
    QRect plusRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int valueWidth() const;

    AdminThemed& m_look;
    SettingsBinding<qint64> m_value;
    qint64 m_lowest;
    qint64 m_highest;
    QString m_unit;
};
