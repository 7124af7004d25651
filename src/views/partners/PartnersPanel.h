#pragma once

#include "model/Sponsor.h"
#include "views/look/CoalescedRefresh.h"
#include "views/partners/PartnerCard.h"

#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>

class AdminButton;
class AdminCard;
class AdminThemed;
class CompactLabel;
class GameNightController;
class Interface;
class IntermissionPanel;
class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class ThemedLabel;
struct PrepareServices;

// The "Partenaires" tab of step 2: the partners of the open loto filtered by role, their cards, adding,
// dictating, importing and exporting them, the logo files the cards ask for, and beside the list the logos
// that pass at the intermission. It keeps presentation state only; every change goes through the engine or
// the coordinator.
class PartnersPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit PartnersPanel(const PrepareServices& services, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(PartnersPanel)

    const std::optional<Sponsor::Kind>& filter() const { return m_filter; }
    void setFilter(const std::optional<Sponsor::Kind>& filter);
    void addPartner();
    void exportPartners();
    void importPartners();
    // Asks the prompts for a logo file for the partner; a file chosen goes to takeLogoFile.
    void chooseLogo(const QUuid& partner, LogoSource source);
    void takeLogoFile(const QString& path);
    void refresh();

    // The cards shown, in the order of the filtered list.
    std::vector<PartnerCard*> cards() const;
    PartnerCard* card(const QUuid& partner) const;
    QAbstractButton& chip(const std::optional<Sponsor::Kind>& kind) const;
    // The count a chip shows, over the whole partner list.
    qsizetype chipCount(const std::optional<Sponsor::Kind>& kind) const;
    AdminButton& addButton() const { return *m_add; }
    AdminButton& dictateButton() const { return *m_dictate; }
    AdminButton& importButton() const { return *m_import; }
    AdminButton& exportButton() const { return *m_export; }
    QWidget& toolbar() const { return *m_toolbar; }
    CompactLabel& lockLabel() const { return *m_locked; }
    ThemedLabel& emptyText() const { return *m_emptyText; }
    IntermissionPanel& intermission() const { return *m_intermission; }
    QScrollArea& list() const { return *m_listScroll; }

private:
    QWidget* makeHeader();
    QWidget* makeFilterAndTools();
    QWidget* makeLists();
    void syncCards(const std::vector<Sponsor>& shown, bool editable);
    void commitRenames();
    void focusPartner(const QUuid& partner);
    void scrollToLastCard();

    AdminThemed& m_look;
    GameNightController& m_ctl;
    Interface& m_interface;
    std::optional<Sponsor::Kind> m_filter;
    std::optional<QUuid> m_logoTarget;
    AdminButton* m_add = nullptr;
    CompactLabel* m_locked = nullptr;
    std::map<int, QAbstractButton*> m_chips;
    QWidget* m_toolbar = nullptr;
    AdminButton* m_dictate = nullptr;
    AdminButton* m_import = nullptr;
    AdminButton* m_export = nullptr;
    QScrollArea* m_listScroll = nullptr;
    QVBoxLayout* m_cardsLayout = nullptr;
    AdminCard* m_emptyCard = nullptr;
    ThemedLabel* m_emptyText = nullptr;
    IntermissionPanel* m_intermission = nullptr;
    std::map<QUuid, PartnerCard*> m_cards;
    std::vector<QUuid> m_order;
    qsizetype m_shownCount = -1;
    CoalescedRefresh* m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
};
