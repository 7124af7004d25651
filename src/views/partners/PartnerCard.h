#pragma once

#include "model/Sponsor.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class AdminThemed;
class GameNightController;
class Interface;
class LogoMinutes;
class PartnerLogo;
class ClampedLabel;
class QLabel;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QVBoxLayout;
class RoleChip;
class SwitchToggle;
class SymbolButton;
class ThemedLabel;

// Where a logo chosen for a partner comes from.
enum class LogoSource
{
    file,
    pictures
};

// One partner of the partners tab: its logo with the logo menu, its name field, its role menu and caption,
// the donor's switch or the sponsor's logo minutes, and its removal. The panel keeps one card per partner id
// and hands it the partner again after every change, so the text being typed survives the saves. A typed
// name is committed on Return, when the field loses the focus, when the card is hidden and when the panel
// drops the card; never from a destructor.
class PartnerCard final : public QWidget
{
    Q_OBJECT

public:
    using ChooseLogo = std::function<void(const QUuid& partner, LogoSource source)>;

    PartnerCard(AdminThemed& look,
                GameNightController& ctl,
                Interface& interface,
                ChooseLogo chooseLogo,
                QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PartnerCard)

    // `givenProducts`: the labels of the open loto's products whose origin is this partner, in their order.
    void setPartner(const Sponsor& partner, bool editable, const QStringList& givenProducts);
    const Sponsor& partner() const { return m_partner; }
    bool isEdited() const { return m_edited; }
    // Renames the partner to the typed name when it was edited and differs from the stored one.
    void commitRename();
    void focusName();
    void confirmRemoval();

    PartnerLogo& logo() const { return *m_logo; }
    QMenu& logoMenu() const { return *m_logoMenu; }
    QMenu& roleMenu() const { return *m_roleMenu; }
    QLineEdit& nameEdit() const { return *m_nameEdit; }
    ClampedLabel& nameLabel() const;
    RoleChip& role() const { return *m_role; }
    ClampedLabel& caption() const;
    SwitchToggle& logoSwitch() const { return *m_switch; }
    QWidget& donorSlot() const { return *m_donorSlot; }
    QWidget& sponsorSlot() const { return *m_sponsorSlot; }
    LogoMinutes& minutes() const { return *m_minutes; }
    SymbolButton& removeButton() const { return *m_remove; }

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeLogoSlot();
    QWidget* makeTextColumn();
    QWidget* makeDonorSlot();
    QWidget* makeSponsorSlot();
    void buildMenus();
    void showName();
    void fitNameField();
    void placeLogoSlot();
    bool logoSlotFitsBeside() const;
    void restyleName();
    void openSearch();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    ChooseLogo m_chooseLogo;
    Sponsor m_partner;
    bool m_editable = false;
    bool m_edited = false;
    bool m_hasPartner = false;
    PartnerLogo* m_logo = nullptr;
    QMenu* m_logoMenu = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    ClampedLabel* m_nameLabel = nullptr;
    RoleChip* m_role = nullptr;
    QMenu* m_roleMenu = nullptr;
    ClampedLabel* m_caption = nullptr;
    QWidget* m_donorSlot = nullptr;
    SwitchToggle* m_switch = nullptr;
    QWidget* m_sponsorSlot = nullptr;
    LogoMinutes* m_minutes = nullptr;
    SymbolButton* m_remove = nullptr;
    QWidget* m_card = nullptr;
    QHBoxLayout* m_row = nullptr;
    QVBoxLayout* m_lines = nullptr;
    bool m_logoSlotUnder = false;
};
