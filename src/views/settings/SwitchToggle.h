#pragma once

#include "views/settings/SettingsBinding.h"

#include <QAbstractButton>

class AdminThemed;

// The on/off control of a switch row: a track filled with the accent when on, a white knob. Its accessible
// name is the row's title, given by the row.
class SwitchToggle final : public QAbstractButton
{
    Q_OBJECT

public:
    SwitchToggle(AdminThemed& look, SettingsBinding<bool> value, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(SwitchToggle)

    // Re-reads the bound value.
    void refresh();
    QSize sizeHint() const override { return {40, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;

private:
    AdminThemed& m_look;
    SettingsBinding<bool> m_value;
};
