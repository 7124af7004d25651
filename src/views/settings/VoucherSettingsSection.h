#pragma once

#include "views/settings/SettingsPaneServices.h"

#include <QWidget>

class SettingsSection;
class SwitchToggle;

// "BONS DE LOT": whether the open loto's prize vouchers carry the QR code for the winners; disabled for an
// imported loto.
class VoucherSettingsSection final : public QWidget
{
    Q_OBJECT

public:
    explicit VoucherSettingsSection(const SettingsPaneServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(VoucherSettingsSection)

    SettingsSection* section() const { return m_section; }
    SwitchToggle* qrCode() const { return m_qrCode; }

private:
    void refresh();

    GameNightController& m_ctl;
    SettingsSection* m_section;
    SwitchToggle* m_qrCode;
};
