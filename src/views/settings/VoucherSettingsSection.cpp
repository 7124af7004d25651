/*
 * Puts one switch row for the loto's QR code setting into a titled section and binds it to the
 * open loto. The switch writes through the binding, and every revision of the controller brings
 * refresh(), which re-reads the value and whether the section may be used.
 */
#include "views/settings/VoucherSettingsSection.h"

#include "model/GameNight.h"
#include "views/settings/SettingsRow.h"
#include "views/settings/SettingsSection.h"
#include "views/settings/SwitchToggle.h"

#include <QVBoxLayout>

VoucherSettingsSection::VoucherSettingsSection(const SettingsPaneServices& services, QWidget* parent)
    : QWidget(parent)
    , m_ctl(services.interface.ctl())
    , m_section(new SettingsSection(services.look, QStringLiteral("BONS DE LOT")))
    , m_qrCode(new SwitchToggle(services.look,
                                nightBinding<bool>(
                                    services,
                                    [](const GameNight& night) { return night.voucherQRCode(); },
                                    [](GameNight& night, const bool& on) { night.setVoucherQRCode(on); })))
{
    setObjectName(QStringLiteral("voucherSettings"));
    m_qrCode->setObjectName(QStringLiteral("voucherQrSwitch"));
    m_section->addRow(new SettingsRow(services.look,
                                      QStringLiteral("QR code pour les gagnants sur les bons de lot"),
                                      {QStringLiteral("Un QR code sur chaque bon invite le gagnant à découvrir Ludora. "
                                                      "Rien n’est collecté par l’app."),
                                       true,
                                       false},
                                      m_qrCode));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_section);
    // Sets the enabled state for the first time; later revisions keep it up to date.
    refresh();
    connect(&m_ctl, &GameNightController::revisionChanged, this, &VoucherSettingsSection::refresh);
}

void VoucherSettingsSection::refresh()
{
    // Without a loto there is nothing to read, so the switch and the enabled state stay as they
    // were.
    if (const GameNight* night = m_ctl.night()) {
        m_qrCode->refresh();
        // Disabling the section disables its children too, the switch included.
        m_section->setEnabled(!night->imported());
    }
}
