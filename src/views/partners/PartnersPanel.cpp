/*
 * Builds the partners tab and keeps its widgets in step with the engine. Controller signals
 * schedule a pass of refresh(), which reads the partner list once, updates the chips and tools,
 * filters the list, hands it to syncCards() and passes the whole list to the intermission panel.
 * User actions change nothing on screen directly: they go to the controller or the coordinator,
 * and the resulting signals bring the new state back. Cards are kept by partner id and reused from
 * pass to pass, with m_order holding their sequence. The filter, the pending logo target and the
 * last shown count are the panel's own state.
 */
#include "views/partners/PartnersPanel.h"

#include "app/Interface.h"
#include "app/Prompts.h"
#include "engine/GameNightController.h"
#include "hall/Symbols.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogoThumbnail.h"
#include "model/SponsorError.h"
#include "model/Text.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AIButtonLabel.h"
#include "views/look/AdminButton.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/HelpButton.h"
#include "views/look/RowOrColumn.h"
#include "views/look/ScrollClearance.h"
#include "views/partners/IntermissionPanel.h"
#include "views/partners/PartnerTexts.h"
#include "views/prepare/PrepareTabs.h"
#include "views/prepare/SectionHelpButton.h"
#include "views/settings/ThemedLabel.h"

#include <QAbstractButton>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int focusDelayMs = 100;
constexpr int intermissionWidth = 340;

// Map key of a chip: the enum value of its kind, or -1 for the chip that shows all partners.
// refresh() relies on a negative key meaning "no filter", so no kind may have a negative value.
int chipKey(const std::optional<Sponsor::Kind>& kind)
{
    return kind ? int(*kind) : -1;
}

QString chipLabel(const std::optional<Sponsor::Kind>& kind)
{
    if (!kind) {
        return QStringLiteral("Tous");
    }
    switch (*kind) {
    case Sponsor::Kind::supplier:
        return QStringLiteral("Fournisseurs");
    case Sponsor::Kind::donor:
        return QStringLiteral("Donateurs");
    case Sponsor::Kind::sponsor:
        return QStringLiteral("Sponsors");
    }
    return {};
}

QString chipSymbol(const std::optional<Sponsor::Kind>& kind)
{
    if (!kind) {
        return {};
    }
    // The sponsor chip takes the outlined star, whereas kindSymbol() gives the filled one; the
    // other kinds share their symbol with it.
    return *kind == Sponsor::Kind::sponsor ? QStringLiteral("star") : kindSymbol(*kind);
}

// A filter chip: a capsule holding the symbol, the label and the count; dark when chosen.
class FilterChip final : public QAbstractButton
{
public:
    FilterChip(AdminThemed& look, const std::optional<Sponsor::Kind>& kind)
        : m_look(look)
        , m_symbol(chipSymbol(kind))
    {
        setText(chipLabel(kind));
        setCursor(Qt::PointingHandCursor);
        // Without focus of its own, a click on a chip does not pull the keyboard focus into the
        // filter row.
        setFocusPolicy(Qt::NoFocus);
        setCheckable(true);
        // Which chip is checked is decided by the panel from its filter, not by Qt's grouping of
        // sibling buttons. refresh() sets the checked state of each chip on every pass.
        setAutoExclusive(false);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setToolTip(kind ? QStringLiteral("Afficher seulement les ") + text().toLower()
                        : QStringLiteral("Afficher tous les partenaires"));
        connect(&m_look, &AdminThemed::themeChanged, this, qOverload<>(&QWidget::update));
    }

    void setCount(qsizetype count)
    {
        if (count != m_count) {
            m_count = count;
            // The digits are part of the width, so going from 9 to 10 needs a new layout as well
            // as a repaint.
            updateGeometry();
            update();
        }
    }
    qsizetype count() const { return m_count; }

    QSize sizeHint() const override
    {
        const QFontMetrics label(adminFont(14, AdminWeight::semibold));
        const QFontMetrics digits(adminFont(12, AdminWeight::semibold));
        // These gaps must match the steps of x in paintEvent(), or the content would be cut or off
        // centre. A label 60 wide with digits 7 wide gives 14 + 60 + 7 + 25 + 14 = 120, and 143
        // with a symbol, which adds 16 + 7.
        int width = 14 + label.horizontalAdvance(text()) + 7 + countWidth(digits) + 14;
        if (!m_symbol.isEmpty()) {
            width += symbolSide + 7;
        }
        return {width, label.height() + 18};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AdminTheme& theme = m_look.theme();
        const bool chosen = isChecked();
        // The half-pixel inset puts the one-pixel outline on the centre of the pixels, so it stays
        // crisp and is not clipped at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(capsule, chosen ? theme.ink : theme.surface);
        if (!chosen) {
            painter.setPen(QPen(theme.border, 1));
            painter.drawPath(capsule);
        }
        const QColor ink = chosen ? theme.onAccent : theme.ink;
        qreal x = 14;
        if (!m_symbol.isEmpty()) {
            drawSymbol(painter, m_symbol, QRectF(x, 0, symbolSide, height()), 12, ink);
            x += symbolSide + 7;
        }
        const QFont labelFont = adminFont(14, AdminWeight::semibold);
        painter.setFont(labelFont);
        painter.setPen(ink);
        const int labelWidth = QFontMetrics(labelFont).horizontalAdvance(text());
        // One extra pixel of width keeps rounding from cutting the last letter; x still advances
        // by the measured width, so the pill does not move.
        painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        x += labelWidth + 7;
        const QFont digitsFont = adminFont(12, AdminWeight::semibold);
        const QFontMetrics digits(digitsFont);
        const QRectF pill(x, (height() - digits.height() - 2) / 2.0, countWidth(digits), digits.height() + 2);
        QPainterPath pillShape;
        pillShape.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        QColor pillFill = chosen ? theme.onAccent : theme.separator;
        // On the dark chip the pill is a faint veil of the text colour, since a solid fill in that
        // colour would hide the digits drawn over it.
        if (chosen) {
            pillFill.setAlphaF(0.18);
        }
        painter.fillPath(pillShape, pillFill);
        painter.setFont(digitsFont);
        // The pen is still the ink set for the label, because fillPath() uses only the brush it is
        // given.
        painter.drawText(pill, Qt::AlignCenter, QString::number(m_count));
    }

    // Clicks in the corners outside the capsule are ignored. The shape is taken from the full
    // rectangle, half a pixel wider on each side than the painted one.
    bool hitButton(const QPoint& pos) const override
    {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        return capsule.contains(pos);
    }

private:
    static constexpr int symbolSide = 16;

    // The 18 is the pill's side padding, nine on each side of the digits. Both sizeHint() and
    // paintEvent() call this, so the pill keeps the room reserved for it.
    int countWidth(const QFontMetrics& digits) const { return digits.horizontalAdvance(QString::number(m_count)) + 18; }

    AdminThemed& m_look;
    QString m_symbol;
    qsizetype m_count = 0;
};

AdminButton* toolButton(AdminThemed& look, AdminButtonKind kind, const QString& title, const char* name)
{
    auto* button = new AdminButton(look, kind, title);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(adminFont(13, AdminWeight::semibold));
    return button;
}

// The labels of the products each partner gave, by the partner's trimmed name.
std::map<QString, QStringList> givenProducts(const GameNight* night)
{
    std::map<QString, QStringList> given;
    if (!night) {
        return given;
    }
    // The labels pile up in the order of sortedProducts(), which the caption then keeps. Products
    // without a donor are left out, so the map has no entry under an empty name.
    for (const InventoryProduct* product : night->sortedProducts()) {
        const QString donor = trimSpacesAndTabs(product->donor());
        if (!donor.isEmpty()) {
            given[donor].append(product->label());
        }
    }
    return given;
}

// Returns a scroll area without a parent; the layout it is added to gives it one. The area owns
// the content from setWidget() on.
QScrollArea* scrollAround(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget(), which turns the background filling of its widget on.
    // With both fills off, the page behind shows through.
    content->setAutoFillBackground(false);
    keepClearOfScrollBar(*scroll);
    return scroll;
}
} // namespace

PartnersPanel::PartnersPanel(const PrepareServices& services, QWidget* parent)
    : QWidget(parent)
    , m_look(services.look)
    , m_ctl(services.ctl)
    , m_interface(services.interface)
{
    setObjectName(QStringLiteral("partnersPanel"));
    // A click that no control takes ends the editing of a name.
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The three makers create all the widgets that refresh() touches, so they must run before the
    // first refresh at the end of the constructor. m_refresh exists already, as its initialiser in
    // the class runs before this body.
    column->addWidget(makeHeader());
    column->addWidget(makeFilterAndTools());
    column->addWidget(makeLists(), 1);
    connect(&m_ctl, &GameNightController::revisionChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::nightChanged, m_refresh, &CoalescedRefresh::schedule);
    connect(&m_ctl, &GameNightController::preparationLockedChanged, m_refresh, &CoalescedRefresh::schedule);
    refresh();
}

QWidget* PartnersPanel::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* lead = new QVBoxLayout;
    lead->setSpacing(12);
    auto* intro = new ThemedLabel(m_look,
                                  QStringLiteral("Tous les commerces avec qui vous travaillez. Chacun a un rôle : "
                                                 "simple fournisseur, donateur ou sponsor. Cliquez sur le rôle pour "
                                                 "le changer."),
                                  adminFont(13),
                                  &AdminTheme::inkMuted,
                                  header);
    intro->setWordWrap(true);
    lead->addWidget(intro);
    m_add = new AdminButton(m_look, AdminButtonKind::primary, QStringLiteral("Ajouter un partenaire"), header);
    m_add->setObjectName(QStringLiteral("addPartnerButton"));
    m_add->setSymbol(QStringLiteral("plus"));
    m_add->setFont(adminFont(14, AdminWeight::semibold));
    m_add->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_add, &QAbstractButton::clicked, this, &PartnersPanel::addPartner);
    lead->addWidget(m_add, 0, Qt::AlignLeft);
    row->addLayout(lead, 1);
    row->addSpacing(8);
    m_locked = new CompactLabel(m_look,
                                QStringLiteral("lock.fill"),
                                QStringLiteral("verrouillés pendant le loto"),
                                12,
                                m_look.theme().inkMuted,
                                header);
    m_locked->setObjectName(QStringLiteral("partnersLockLabel"));
    // The label holds a plain colour rather than a theme member, so it must be given the new one
    // at each theme change. Using the label as context ends the connection when the label is
    // destroyed.
    connect(&m_look, &AdminThemed::themeChanged, m_locked, [this] { m_locked->setColour(m_look.theme().inkMuted); });
    row->addWidget(m_locked, 0, Qt::AlignTop);
    row->addWidget(sectionHelpButton(m_look, PrepareSection::partners, header), 0, Qt::AlignTop);
    return header;
}

QWidget* PartnersPanel::makeFilterAndTools()
{
    auto* band = new QWidget(this);
    auto* layout = new RowOrColumn({12, 10, true}, band);
    auto* chips = new QWidget(band);
    auto* chipsRow = new QHBoxLayout(chips);
    chipsRow->setContentsMargins(0, 0, 0, 0);
    chipsRow->setSpacing(8);
    // The empty optional comes first and makes the "Tous" chip. The loop variable is a copy and
    // the click handler captures it by value, so each chip keeps its own kind.
    for (const std::optional<Sponsor::Kind> kind : {std::optional<Sponsor::Kind>(),
                                                    std::optional(Sponsor::Kind::supplier),
                                                    std::optional(Sponsor::Kind::donor),
                                                    std::optional(Sponsor::Kind::sponsor)}) {
        auto* chip = new FilterChip(m_look, kind);
        // Adding one to the key turns -1 into filterChip0 for "Tous".
        chip->setObjectName(QStringLiteral("filterChip") + QString::number(chipKey(kind) + 1));
        connect(chip, &QAbstractButton::clicked, this, [this, kind] { setFilter(kind); });
        chipsRow->addWidget(chip);
        m_chips[chipKey(kind)] = chip;
    }
    chips->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(chips);

    m_toolbar = new QWidget(band);
    m_toolbar->setObjectName(QStringLiteral("partnersToolbar"));
    auto* tools = new QHBoxLayout(m_toolbar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(8);
    m_dictate =
        toolButton(m_look, AdminButtonKind::ai, QStringLiteral("Dicter les fournisseurs"), "dictateSuppliersButton");
    m_dictate->setLabelWidget(
        new AIButtonLabel(m_look, QStringLiteral("Dicter les fournisseurs"), QStringLiteral("mic.fill"), false));
    m_dictate->setToolTip(
        QStringLiteral("Dites les noms des fournisseurs : l’IA les sépare, vous validez avant l’ajout"));
    // This only asks for the dictation sheet to open; partners that come of it reach the list
    // through the controller's signals.
    connect(m_dictate, &QAbstractButton::clicked, this, [this] {
        m_interface.setActiveSheet(AdminSheet::supplierDictation);
    });
    m_import = toolButton(m_look, AdminButtonKind::secondary, QStringLiteral("Importer"), "importPartnersButton");
    m_import->setSymbol(QStringLiteral("square.and.arrow.down"));
    m_import->setToolTip(QStringLiteral("Ajouter les partenaires d’un fichier JSON exporté auparavant"));
    connect(m_import, &QAbstractButton::clicked, this, &PartnersPanel::importPartners);
    m_export = toolButton(m_look, AdminButtonKind::secondary, QStringLiteral("Exporter"), "exportPartnersButton");
    m_export->setSymbol(QStringLiteral("square.and.arrow.up"));
    m_export->setToolTip(
        QStringLiteral("Exporter les partenaires (nom, rôle, logo, options, produits) dans un fichier JSON"));
    connect(m_export, &QAbstractButton::clicked, this, &PartnersPanel::exportPartners);
    for (AdminButton* button : {m_dictate, m_import, m_export}) {
        tools->addWidget(button);
    }
    m_toolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(m_toolbar);
    return band;
}

QWidget* PartnersPanel::makeLists()
{
    auto* lists = new QWidget(this);
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("partnerCards"));
    auto* cardsColumn = new QVBoxLayout(cards);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(10);
    // Cards get a layout to themselves so that a position in it equals an index in the filtered
    // list, which syncCards() depends on. The empty card and the stretch stay in the outer column,
    // where they cannot shift those positions.
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(10);
    cardsColumn->addLayout(m_cardsLayout);
    m_emptyCard = new AdminCard(m_look, 16, cards);
    auto* emptyInset = new QVBoxLayout(m_emptyCard);
    emptyInset->setContentsMargins(28, 28, 28, 28);
    m_emptyText = new ThemedLabel(m_look, QString(), adminFont(13), &AdminTheme::inkMuted, m_emptyCard);
    m_emptyText->setObjectName(QStringLiteral("partnersEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    emptyInset->addWidget(m_emptyText);
    cardsColumn->addWidget(m_emptyCard);
    cardsColumn->addStretch(1);
    m_listScroll = scrollAround(cards);
    m_listScroll->setObjectName(QStringLiteral("partnersList"));
    row->addWidget(m_listScroll, 1);

    m_intermission = new IntermissionPanel(m_look, m_ctl);
    QScrollArea* side = scrollAround(m_intermission);
    side->setObjectName(QStringLiteral("intermissionScroll"));
    side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->setFixedWidth(intermissionWidth);
    row->addWidget(side);
    return lists;
}

void PartnersPanel::refresh()
{
    const GameNight* night = m_ctl.night();
    const bool editable = m_ctl.productsEditable();
    // Read once per pass: every reader of the list loads the file again.
    const std::vector<Sponsor> partners = m_ctl.sponsors();
    m_add->setVisible(editable);
    // The lock is shown only for an open night that is neither editable nor closed; with no night,
    // or a closed one, it would explain nothing.
    m_locked->setVisible(night && !editable && night->status() != GameNightStatus::closed);
    // The toolbar stays for any open night, even a locked one: adding, dictating and importing
    // disappear then, but exporting remains possible as long as there is a partner.
    m_toolbar->setVisible(night != nullptr);
    m_dictate->setVisible(editable);
    m_import->setVisible(editable);
    m_export->setEnabled(!partners.empty());
    // The toolbar's width decides whether it fits beside the chips: measure it again at once.
    m_toolbar->layout()->activate();
    m_toolbar->updateGeometry();
    std::vector<Sponsor> shown;
    for (const auto& [key, chip] : m_chips) {
        // Counts cover the whole list, not the filtered one, so choosing a chip leaves the numbers
        // alone. The cast is static because m_chips is filled with FilterChip objects only, and
        // that class has no Q_OBJECT for qobject_cast to use.
        static_cast<FilterChip*>(chip)->setCount(
            key < 0 ? qsizetype(partners.size())
                    : std::count_if(
                          partners.begin(), partners.end(), [key](const Sponsor& p) { return int(p.kind()) == key; }));
        chip->setChecked(key == chipKey(m_filter));
    }
    for (const Sponsor& partner : partners) {
        if (!m_filter || partner.kind() == *m_filter) {
            shown.push_back(partner);
        }
    }
    syncCards(shown, editable);
    m_emptyCard->setVisible(shown.empty());
    m_emptyText->setText(emptyListText(m_filter, editable));
    // The intermission panel gets the unfiltered list, so the chips have no effect on it.
    m_intermission->refresh(partners);
    const qsizetype before = m_shownCount;
    m_shownCount = qsizetype(shown.size());
    // Only growth under the same filter scrolls down: 3 then 4 does, 4 then 3 does not, and -1
    // marks a first pass or a new filter. The zero timer lets the event loop run first, so the new
    // card can be laid out before its position is used.
    if (before >= 0 && m_shownCount > before) {
        QTimer::singleShot(0, this, &PartnersPanel::scrollToLastCard);
    }
}

// Makes the cards match the filtered list in three steps: drop those whose partner is gone or
// filtered out, create the missing ones, then update each and put it in its place. A surviving
// card is the same object as before, so rebuilding does not interrupt what is being typed in it.
void PartnersPanel::syncCards(const std::vector<Sponsor>& shown, bool editable)
{
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        const bool stays = std::any_of(shown.begin(), shown.end(), [&](const Sponsor& p) { return p.id == it->first; });
        if (stays) {
            ++it;
            continue;
        }
        PartnerCard* dropped = it->second;
        // The card leaves the map before its name is committed, so a lookup made meanwhile no
        // longer finds it. erase() also yields the next valid iterator.
        it = m_cards.erase(it);
        // The typed name is kept before the card goes, while everything is still alive.
        dropped->commitRename();
        m_cardsLayout->removeWidget(dropped);
        // deleteLater() keeps the object until control is back in the event loop, so a handler of
        // the card still running can finish. Hiding it takes it off the screen at once.
        dropped->deleteLater();
        dropped->hide();
    }
    const std::map<QString, QStringList> given = givenProducts(m_ctl.night());
    m_order.clear();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        const Sponsor& partner = shown[index];
        // operator[] adds a null entry for an unknown id, and the reference lets the new card be
        // stored straight into the map.
        PartnerCard*& card = m_cards[partner.id];
        if (!card) {
            card = new PartnerCard(
                m_look, m_ctl, m_interface, [this](const QUuid& id, LogoSource source) { chooseLogo(id, source); });
        }
        const QString name = trimSpacesAndTabs(partner.name);
        // Products name their donor by text, so both sides are trimmed before they are compared;
        // two partners with the same name get the same products. A partner still unnamed gets
        // none.
        const auto products = name.isEmpty() ? given.end() : given.find(name);
        card->setPartner(partner, editable, products == given.end() ? QStringList() : products->second);
        // indexOf() gives -1 for a new card, so it is inserted too. Going from the front leaves
        // earlier places settled: to turn A, B, C into C, A, B, only C moves, and A and B are then
        // found in place.
        if (m_cardsLayout->indexOf(card) != int(index)) {
            m_cardsLayout->removeWidget(card);
            m_cardsLayout->insertWidget(int(index), card);
        }
        card->show();
        m_order.push_back(partner.id);
    }
}

std::vector<PartnerCard*> PartnersPanel::cards() const
{
    std::vector<PartnerCard*> ordered;
    for (const QUuid& id : m_order) {
        // at() throws on an unknown id. That cannot happen after syncCards(), which puts each id
        // of m_order into m_cards in the same pass.
        ordered.push_back(m_cards.at(id));
    }
    return ordered;
}

PartnerCard* PartnersPanel::card(const QUuid& partner) const
{
    const auto found = m_cards.find(partner);
    return found == m_cards.end() ? nullptr : found->second;
}

QAbstractButton& PartnersPanel::chip(const std::optional<Sponsor::Kind>& kind) const
{
    return *m_chips.at(chipKey(kind));
}

qsizetype PartnersPanel::chipCount(const std::optional<Sponsor::Kind>& kind) const
{
    return static_cast<const FilterChip&>(chip(kind)).count();
}

void PartnersPanel::setFilter(const std::optional<Sponsor::Kind>& filter)
{
    if (filter == m_filter) {
        // The click has just unchecked the chip already chosen, so it is checked again: one filter
        // is in force at any time, and a second click does not clear it.
        chip(filter).setChecked(true);
        return;
    }
    m_filter = filter;
    // A new filter shows another list: it does not count as the list growing.
    m_shownCount = -1;
    refresh();
}

void PartnersPanel::addPartner()
{
    // The new partner takes the kind of the current filter so that its card is visible at once;
    // under "Tous" it starts as a supplier.
    const Sponsor::Kind kind = m_filter.value_or(Sponsor::Kind::supplier);
    std::optional<QUuid> added;
    bool complete = false;
    m_interface.perform([&] {
        const Sponsor partner = m_ctl.addSponsor(
            QString(), kind == Sponsor::Kind::donor ? Sponsor::Role::donor : Sponsor::Role::supplier, std::nullopt);
        added = partner.id;
        // Sponsor is reached in two steps: the partner is added with the supplier role, then its
        // kind is changed.
        if (kind == Sponsor::Kind::sponsor) {
            m_ctl.setSponsorKind(partner.id, Sponsor::Kind::sponsor);
        }
        complete = true;
    });
    // The locals are filled inside perform(). If changing the kind throws, added is set but
    // complete is not, and no focus is moved.
    if (added && complete) {
        QTimer::singleShot(focusDelayMs, this, [this, id = *added] { focusPartner(id); });
    }
}

void PartnersPanel::focusPartner(const QUuid& partner)
{
    // A scheduled refresh may still be waiting, and the new card does not exist until it has run.
    // Flushing it first makes the lookup work; if the partner has gone or is filtered out since,
    // nothing happens.
    m_refresh->flush();
    if (PartnerCard* target = card(partner)) {
        target->focusName();
        m_listScroll->ensureWidgetVisible(target, 0, 10);
    }
}

void PartnersPanel::scrollToLastCard()
{
    if (!m_order.empty()) {
        m_listScroll->ensureWidgetVisible(m_cards.at(m_order.back()), 0, 10);
    }
}

void PartnersPanel::commitRenames()
{
    for (PartnerCard* shown : cards()) {
        shown->commitRename();
    }
}

void PartnersPanel::exportPartners()
{
    // A name still being typed is not in the model yet, so it is committed before the list is
    // written out.
    commitRenames();
    if (GameNight* night = m_ctl.night()) {
        m_interface.exportPartners(*night);
    }
}

void PartnersPanel::importPartners()
{
    // No role: each partner keeps the role the file gives it, so an exported list comes back as it was.
    m_interface.importPartners(std::nullopt);
}

void PartnersPanel::chooseLogo(const QUuid& partner, LogoSource source)
{
    // The prompt answers with a path alone, so the partner it is for is remembered here until
    // takeLogoFile() reads it.
    m_logoTarget = partner;
    FilePanel panel;
    panel.mode = FilePanel::Mode::openFile;
    // Both letter cases are listed because name filters can be case-sensitive, depending on the
    // platform.
    panel.nameFilter = QStringLiteral("Images PNG ou JPG (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)");
    panel.button = QStringLiteral("Choisir");
    if (source == LogoSource::pictures) {
        panel.message = QStringLiteral("Choisissez le logo dans vos images");
        panel.startFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    } else {
        panel.message = QStringLiteral("Choisissez le logo du partenaire (PNG ou JPG)");
    }
    m_interface.prompts().choosePath(panel,
                                     [panel = QPointer<PartnersPanel>(this)](const std::optional<QString>& path) {
                                         if (panel && path) {
                                             panel->takeLogoFile(*path);
                                         }
                                     });
}

void PartnersPanel::takeLogoFile(const QString& path)
{
    if (!m_logoTarget) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QUuid target = *m_logoTarget;
    // A file larger than any logo the thumbnail accepts is refused before it is read into memory.
    const auto refuse = [this] {
        // Throwing inside perform() sends the refusal along the same route as an error raised by
        // setSponsorLogo().
        m_interface.perform([] { throw SponsorError(SponsorError::notAnImage); });
    };
    if (file.size() > LogoThumbnail::maxFileBytes) {
        refuse();
        return;
    }
    // Reading one byte past the limit shows whether the file holds more than its size announced,
    // for instance because it grew since the check. Exactly maxFileBytes is accepted, one more is
    // refused, and memory use stays bounded either way.
    const QByteArray bytes = file.read(LogoThumbnail::maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return;
    }
    if (bytes.size() > LogoThumbnail::maxFileBytes) {
        refuse();
        return;
    }
    m_interface.perform([this, target, &bytes] { m_ctl.setSponsorLogo(target, bytes); });
}
