/*
 * Shows one partner as a row and passes what the user changes on to the controller. Data comes in
 * through setPartner, which keeps a copy in m_partner and updates the widgets from it. Changes to
 * the name, role and switch go out through Interface::perform, and the card itself never alters
 * m_partner, so a change shows once setPartner is called again. Until then m_edited marks typed
 * text still to be committed. Layout depends on the name: when its text, the shown slot or the
 * card's width changes, the donor and sponsor slots are placed again, beside the texts or below
 * them.
 */
#include "views/partners/PartnerCard.h"

#include "app/ConfirmationRequest.h"
#include "app/Interface.h"
#include "engine/GameNightController.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/Text.h"
#include "views/look/AdminCard.h"
#include "views/look/AdminFonts.h"
#include "views/look/AdminThemed.h"
#include "views/look/RowOrColumn.h"
#include "views/partners/LogoMinutes.h"
#include "views/partners/PartnerLogo.h"
#include "views/partners/PartnerTexts.h"
#include "views/partners/RoleChip.h"
#include "views/partners/SymbolButton.h"
#include "views/prepare/ClampedLabel.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemedLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int nameFontSize = 17;
// Limits in pixels for the width NameEdit asks for. The lower one is also its minimum hint, so a
// crowded row stops shrinking the field at 80.
constexpr int nameFieldWidest = 420;
constexpr int nameFieldNarrowest = 80;
// From the field's left edge to its text: the frame's padding and border and the edit's own margin.
constexpr int nameTextInset = 9;

QString namePrompt()
{
    return QStringLiteral("Nom du partenaire");
}

// The name field is as wide as its text (or its prompt) and the focus frame around it; it narrows only when
// the row has no room left. Out of focus, a name longer than the field shows its beginning, ends with "…"
// and gives its full text as tooltip; in focus it scrolls as any field does.
class NameEdit final : public QLineEdit
{
public:
    // textChanged also fires for setText, so the tooltip follows a name set by setPartner as well
    // as a typed one.
    NameEdit() { connect(this, &QLineEdit::textChanged, this, &NameEdit::refreshTip); }

    QSize sizeHint() const override
    {
        const QString shown = text().isEmpty() ? placeholderText() : text();
        // Adds 26 px to the text: the inset on both sides (18) and two spare allowances of 4. A
        // text 200 px wide asks for 226, one of 30 px is raised to 80, and anything above 394 px
        // stays at 420 and may end up elided.
        const int width = fontMetrics().horizontalAdvance(shown) + 4 + 2 * nameTextInset + 4;
        return {std::clamp(width, nameFieldNarrowest, nameFieldWidest), QLineEdit::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {nameFieldNarrowest, QLineEdit::minimumSizeHint().height()}; }

    // elidedText returns the text unchanged when it fits, so a difference means that something was
    // cut. A focused field scrolls instead and never counts as elided.
    bool elided() const { return !hasFocus() && shownText() != text(); }

    void setHint(const QString& hint)
    {
        m_hint = hint;
        refreshTip();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class draws the cursor, the selection and the prompt, which matter only in
        // focus or when empty. Otherwise the frame set in restyleName is transparent, so drawing
        // the text alone is enough.
        if (hasFocus() || text().isEmpty()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(textBox(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QLineEdit::resizeEvent(event);
        // The width decides whether the name is cut, so the tooltip has to be worked out again
        // after each resize.
        refreshTip();
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        refreshTip();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The base class goes first because it emits editingFinished on Return, so the rename has
        // already been started when the cursor moves back to the start.
        QLineEdit::keyPressEvent(event);
        // A name typed and confirmed reads from its first letter, as it will once the field is left.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            setCursorPosition(0);
        }
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // The field no longer has the focus here, so refreshTip can find the name elided and put
        // it whole in the tooltip.
        setCursorPosition(0);
        refreshTip();
    }

private:
    // Where the field draws its text: inside its padding and its own 2 px margin.
    QRect textBox() const
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).adjusted(2, 0, -2, 0);
    }

    QString shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, textBox().width()); }

    // An elided name gives a tooltip of two lines, the full name and then the hint; otherwise the
    // hint stands alone.
    void refreshTip() { setToolTip(elided() ? text() + QLatin1Char('\n') + m_hint : m_hint); }

    QString m_hint;
};

// Counts the products whose donor, once trimmed, equals the name exactly, case included: for
// "Durand", the donors "Durand " and "Durand" count and "durand" does not. The caller must pass a
// trimmed name. An empty name gives 0, otherwise every product without a donor would be counted
// for a nameless partner.
qsizetype productsNaming(const GameNight* night, const QString& trimmedName)
{
    if (!night || trimmedName.isEmpty()) {
        return 0;
    }
    const std::vector<InventoryProduct*> products = night->sortedProducts();
    return std::count_if(products.begin(), products.end(), [&](const InventoryProduct* product) {
        return trimSpacesAndTabs(product->donor()) == trimmedName;
    });
}
} // namespace

PartnerCard::PartnerCard(
    AdminThemed& look, GameNightController& ctl, Interface& interface, ChooseLogo chooseLogo, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_ctl(ctl)
    , m_interface(interface)
    , m_chooseLogo(std::move(chooseLogo))
{
    setObjectName(QStringLiteral("partnerCard"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new AdminCard(look, 14, this);
    m_card = card;
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    m_row = row;
    row->setContentsMargins(16, 13, 16, 13);
    row->setSpacing(16);
    // The order matters to placeLogoSlot, which puts the slots back by index: logo 0, texts 1,
    // donor slot 2, sponsor slot 3, remove button 4. Only the texts stretch.
    row->addWidget(makeLogoSlot(), 0, Qt::AlignVCenter);
    row->addWidget(makeTextColumn(), 1);
    row->addWidget(makeDonorSlot(), 0, Qt::AlignVCenter);
    row->addWidget(makeSponsorSlot(), 0, Qt::AlignVCenter);
    m_remove = new SymbolButton(look, QStringLiteral("trash"), 16, &AdminTheme::inkSecondary, {38, 38}, true, card);
    m_remove->setObjectName(QStringLiteral("removePartnerButton"));
    m_remove->setToolTip(QStringLiteral("Retirer ce partenaire"));
    connect(m_remove, &QAbstractButton::clicked, this, &PartnerCard::confirmRemoval);
    row->addWidget(m_remove, 0, Qt::AlignVCenter);
    buildMenus();
    connect(&m_look, &AdminThemed::themeChanged, this, &PartnerCard::restyleName);
    // Comes last because it styles the name field, the name label and the caption, which must
    // exist by then.
    restyleName();
}

QWidget* PartnerCard::makeLogoSlot()
{
    m_logo = new PartnerLogo(m_look, m_ctl, {78, 58}, 8);
    m_logo->setObjectName(QStringLiteral("partnerLogo"));
    // The menu is made later, in buildMenus; the lambda reads m_logoMenu at the click, when it is
    // set. It opens 4 px below the logo.
    connect(m_logo, &QAbstractButton::clicked, this, [this] {
        m_logoMenu->popup(m_logo->mapToGlobal(QPoint(0, m_logo->height() + 4)));
    });
    return m_logo;
}

QWidget* PartnerCard::makeTextColumn()
{
    auto* column = new QWidget;
    auto* lines = new QVBoxLayout(column);
    m_lines = lines;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    // The name and its role side by side while the name fits whole; else the role goes under the name, which
    // then takes the column's whole width before it is cut.
    auto* nameRow = new QWidget(column);
    auto* top = new RowOrColumn({10, 6, false}, nameRow);
    // Kept under its own type as well, since m_nameEdit is a plain QLineEdit pointer and setHint
    // belongs to NameEdit.
    auto* nameEdit = new NameEdit;
    m_nameEdit = nameEdit;
    m_nameEdit->setParent(column);
    m_nameEdit->setObjectName(QStringLiteral("partnerNameEdit"));
    m_nameEdit->setAccessibleName(QStringLiteral("Nom"));
    m_nameEdit->setPlaceholderText(namePrompt());
    nameEdit->setHint(QStringLiteral("Nom du partenaire : cliquez pour le modifier"));
    m_nameEdit->setFont(adminFont(nameFontSize, AdminWeight::semibold));
    m_nameEdit->setFrame(false);
    m_nameEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // textEdited fires for the user's typing but not for setText, so filling the field from
    // setPartner never marks it as edited.
    connect(m_nameEdit, &QLineEdit::textEdited, this, [this] {
        m_edited = true;
        fitNameField();
    });
    // Emitted on Return and whenever the field loses the focus, never while the field is being destroyed.
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &PartnerCard::commitRename);
    m_nameLabel = new ClampedLabel(1, column);
    m_nameLabel->setFont(adminFont(nameFontSize, AdminWeight::semibold));
    m_nameLabel->setObjectName(QStringLiteral("partnerNameLabel"));
    // The role given here is a placeholder; setPartner sets the real one, along with the chevron.
    m_role = new RoleChip(m_look, Sponsor::Kind::supplier, true, false, column);
    m_role->setObjectName(QStringLiteral("roleChip"));
    connect(m_role, &QAbstractButton::clicked, this, [this] {
        m_roleMenu->popup(m_role->mapToGlobal(QPoint(0, m_role->height() + 4)));
    });
    top->addWidget(m_nameEdit);
    top->addWidget(m_nameLabel);
    top->addWidget(m_role);
    lines->addWidget(nameRow);
    // Two lines at most: a donor of many products ends its list with "…" and gives it whole as tooltip.
    m_caption = new ClampedLabel(2, column);
    m_caption->setObjectName(QStringLiteral("roleCaption"));
    m_caption->setFont(adminFont(13));
    lines->addWidget(m_caption);
    return column;
}

QWidget* PartnerCard::makeDonorSlot()
{
    m_donorSlot = new QWidget;
    m_donorSlot->setObjectName(QStringLiteral("donorSlot"));
    m_donorSlot->setToolTip(QStringLiteral("Le donateur souhaite que son logo passe à l’entracte"));
    auto* row = new QHBoxLayout(m_donorSlot);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The switch holds no state of its own for the card to maintain: it reads m_partner when
    // refreshed and sends a flip to the controller.
    m_switch = new SwitchToggle(m_look,
                                {[this] { return m_partner.showsLogo; },
                                 [this](const bool& on) {
                                     // The id is copied so that the work keeps naming this partner
                                     // even if setPartner replaces m_partner meanwhile.
                                     const QUuid id = m_partner.id;
                                     m_interface.perform(
                                         [this, id, on] { m_ctl.updateSponsor(id, std::nullopt, on, std::nullopt); });
                                 }},
                                m_donorSlot);
    m_switch->setObjectName(QStringLiteral("logoSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Logo à l’entracte"));
    row->addWidget(m_switch);
    row->addWidget(new ThemedLabel(
        m_look, QStringLiteral("Logo à l’entracte"), adminFont(13), &AdminTheme::inkSecondary, m_donorSlot));
    m_donorSlot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return m_donorSlot;
}

QWidget* PartnerCard::makeSponsorSlot()
{
    m_sponsorSlot = new QWidget;
    m_sponsorSlot->setObjectName(QStringLiteral("sponsorSlot"));
    auto* row = new QHBoxLayout(m_sponsorSlot);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new ThemedLabel(
        m_look, QStringLiteral("Logo à\nl’entracte"), adminFont(13), &AdminTheme::inkSecondary, m_sponsorSlot));
    m_minutes = new LogoMinutes(m_look, m_ctl, m_interface, m_sponsorSlot);
    row->addWidget(m_minutes);
    m_sponsorSlot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return m_sponsorSlot;
}

void PartnerCard::buildMenus()
{
    // The menu's actions read m_partner.id when triggered, so the menu is built once and serves
    // whatever partner the card holds by then.
    m_logoMenu = new QMenu(this);
    m_logoMenu->setObjectName(QStringLiteral("logoMenu"));
    m_logoMenu->addAction(QStringLiteral("Choisir un fichier (PNG, JPG)…"), this, [this] {
        m_chooseLogo(m_partner.id, LogoSource::file);
    });
    m_logoMenu->addAction(
        QStringLiteral("Depuis Images…"), this, [this] { m_chooseLogo(m_partner.id, LogoSource::pictures); });
    m_logoMenu->addAction(QStringLiteral("Chercher sur internet…"), this, &PartnerCard::openSearch);

    m_roleMenu = new QMenu(this);
    m_roleMenu->setObjectName(QStringLiteral("roleMenu"));
    for (const Sponsor::Kind kind : {Sponsor::Kind::supplier, Sponsor::Kind::donor, Sponsor::Kind::sponsor}) {
        QAction* action = m_roleMenu->addAction(kindLabel(kind), this, [this, kind] {
            const QUuid id = m_partner.id;
            m_interface.perform([this, id, kind] { m_ctl.setSponsorKind(id, kind); });
        });
        action->setCheckable(true);
        // setPartner compares this number with the partner's role to decide which action is
        // checked.
        action->setData(int(kind));
    }
}

// Takes in the partner's current state and may be called at any time, even while the user types.
// The name field is rewritten only when the stored name changed, so switching the role during
// typing leaves the unfinished text alone; a changed stored name replaces it and clears m_edited.
void PartnerCard::setPartner(const Sponsor& partner, bool editable, const QStringList& givenProducts)
{
    // Must be worked out before m_partner is overwritten. The first call counts as a change even
    // when the name is empty.
    const bool nameChanged = !m_hasPartner || partner.name != m_partner.name;
    m_partner = partner;
    m_hasPartner = true;
    m_editable = editable;
    const Sponsor::Kind kind = partner.kind();
    if (nameChanged) {
        m_edited = false;
        m_nameEdit->setText(partner.name);
        // A name longer than the field shows its beginning, also in the field still focused after Return.
        m_nameEdit->setCursorPosition(0);
    }
    showName();
    m_logo->setPartner(partner);
    m_logo->setInteractive(editable);
    m_logo->setToolTip(!editable      ? QString()
                       : partner.logo ? QStringLiteral("Remplacer le logo")
                                      : QStringLiteral("Ajouter le logo"));
    m_role->setKind(kind);
    m_role->setChevron(editable);
    // A chip that cannot be edited lets clicks pass through rather than being disabled.
    m_role->setAttribute(Qt::WA_TransparentForMouseEvents, !editable);
    m_role->setCursor(editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_role->setToolTip(editable ? QStringLiteral("Changer le rôle : fournisseur, donateur ou sponsor") : QString());
    m_role->setAccessibleName(QStringLiteral("Rôle : ") + kindLabel(kind));
    for (QAction* action : m_roleMenu->actions()) {
        action->setChecked(action->data().toInt() == int(kind));
    }
    m_caption->setText(roleCaption(kind, givenProducts));
    m_donorSlot->setVisible(kind == Sponsor::Kind::donor);
    m_switch->setEnabled(editable);
    // Reads m_partner.showsLogo, so it has to come after the assignment above.
    m_switch->refresh();
    m_sponsorSlot->setVisible(kind == Sponsor::Kind::sponsor);
    m_minutes->setPartner(partner, editable);
    m_remove->setVisible(editable);
    m_remove->setAccessibleName(partner.name.isEmpty() ? QStringLiteral("Retirer ce partenaire")
                                                       : QStringLiteral("Retirer ") + partner.name);
    // showName has already placed the slots, but by the visibility of the previous role. The donor
    // or sponsor slot shown now may have another width, so the check is made again.
    placeLogoSlot();
}

ClampedLabel& PartnerCard::nameLabel() const
{
    return *m_nameLabel;
}

ClampedLabel& PartnerCard::caption() const
{
    return *m_caption;
}

// Shows the field to someone who may edit and the label otherwise. A name made only of spaces and
// tabs counts as missing: the label then reads "Sans nom" in the muted colour, while the field
// keeps its prompt or raw text.
void PartnerCard::showName()
{
    m_nameEdit->setVisible(m_editable);
    m_nameLabel->setVisible(!m_editable);
    const bool nameless = trimSpacesAndTabs(m_partner.name).isEmpty();
    m_nameLabel->setText(nameless ? QStringLiteral("Sans nom") : m_partner.name);
    setForeground(*m_nameLabel, nameless ? m_look.theme().inkMuted : m_look.theme().ink);
    // The field's text sits inside its focus frame: the caption moves in by as much to line up with it.
    m_caption->setContentsMargins(m_editable ? nameTextInset : 0, 0, 0, 0);
    fitNameField();
}

void PartnerCard::fitNameField()
{
    // The width hint depends on the text, so the layout must be told to ask for it again before
    // the slots are placed.
    m_nameEdit->updateGeometry();
    placeLogoSlot();
}

void PartnerCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLogoSlot();
}

// The logo's switch or minutes stand beside the texts while the name fits whole there; on a narrow card they go
// under the role's caption, and the name takes the whole width of the texts.
void PartnerCard::placeLogoSlot()
{
    const bool under = !logoSlotFitsBeside();
    // Without a change of side nothing is moved, which keeps the calls made on every keystroke and
    // resize cheap and stops a resize caused by the move from repeating it.
    if (under == m_logoSlotUnder) {
        return;
    }
    m_logoSlotUnder = under;
    QLayout* from = under ? static_cast<QLayout*>(m_row) : m_lines;
    // Both slots move together although at most one is shown, so a later change of role finds the
    // other on the right side already.
    from->removeWidget(m_donorSlot);
    from->removeWidget(m_sponsorSlot);
    if (under) {
        m_lines->addWidget(m_donorSlot, 0, Qt::AlignLeft);
        m_lines->addWidget(m_sponsorSlot, 0, Qt::AlignLeft);
    } else {
        // Back between the texts and the remove button.
        m_row->insertWidget(2, m_sponsorSlot, 0, Qt::AlignVCenter);
        // Inserted second at the same index, the donor slot pushes the sponsor slot to 3, which
        // restores the constructor's order.
        m_row->insertWidget(2, m_donorSlot, 0, Qt::AlignVCenter);
    }
}

bool PartnerCard::logoSlotFitsBeside() const
{
    // isHidden tells whether the slot itself was hidden, so the answer is right even before the
    // card is on screen. A supplier has neither slot, and nothing needs to move.
    const QWidget* slot = !m_donorSlot->isHidden() ? m_donorSlot : !m_sponsorSlot->isHidden() ? m_sponsorSlot : nullptr;
    if (!slot) {
        return true;
    }
    const QWidget* name = m_editable ? static_cast<const QWidget*>(m_nameEdit) : m_nameLabel;
    const int spacing = m_row->spacing();
    const QMargins margins = m_row->contentsMargins();
    // Room left for the texts with the slot beside them. For a card 700 wide and width hints of 78
    // for the logo, 180 for the slot and 38 for the remove button: 700 - 32 - 78 - 32 - 180 = 378,
    // then 378 - 16 - 38 = 324. A name text of 298 px asks for 324 and fits; one pixel more sends
    // the slot below.
    int room = m_card->width() - margins.left() - margins.right() - m_logo->sizeHint().width() - 2 * spacing -
               slot->sizeHint().width();
    if (!m_remove->isHidden()) {
        room -= spacing + m_remove->sizeHint().width();
    }
    // The role goes under the name when they do not fit side by side: the name whole is what needs the room.
    return std::max(name->sizeHint().width(), m_role->sizeHint().width()) <= room;
}

void PartnerCard::restyleName()
{
    const AdminTheme& theme = m_look.theme();
    const bool nameless = trimSpacesAndTabs(m_partner.name).isEmpty();
    setForeground(*m_nameLabel, nameless ? theme.inkMuted : theme.ink);
    setForeground(*m_caption, theme.inkSecondary);
    // The colours are written into the style text, so it is built again for each theme. The border
    // is 1 px in both states, so the text does not shift on focus. Border 1, padding 6 and the
    // edit's margin 2 make up nameTextInset; change them together.
    m_nameEdit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: 1px solid transparent; border-radius: 7px;"
                       " padding: 3px 6px; color: %1; }"
                       "QLineEdit:focus { background: %2; border-color: %3; }")
            .arg(theme.ink.name(), theme.field.name(), theme.primary.name()));
}

// Can be called repeatedly, since Return, loss of focus, hiding and opening the search may follow
// one another: without new typing it does nothing. Typing "  Durand " sends "Durand", and a field
// of blanks sends an empty name.
void PartnerCard::commitRename()
{
    if (!m_edited || !m_hasPartner) {
        return;
    }
    const QString typed = m_nameEdit->text();
    if (typed == m_partner.name) {
        return;
    }
    // Cleared before the rename, so that a second call reached while it runs stops at the first
    // check.
    m_edited = false;
    const QUuid id = m_partner.id;
    const QString name = trimSpacesAndTabs(typed);
    // The work refers to the local name, which ends with this method, so perform has to run it
    // before returning.
    m_interface.perform([this, id, &name] { m_ctl.renameSponsor(id, name); });
}

void PartnerCard::focusName()
{
    // Without edit rights the field is hidden and the label stands in its place.
    if (m_editable) {
        m_nameEdit->setFocus(Qt::OtherFocusReason);
    }
}

void PartnerCard::confirmRemoval()
{
    const QString name = trimSpacesAndTabs(m_partner.name);
    ConfirmationRequest request;
    request.title = removalTitle(name);
    request.message = removalMessage(productsNaming(m_ctl.night(), name));
    request.button = QStringLiteral("Retirer");
    request.destructive = true;
    // The action runs once the user confirms, when this card may be gone. It therefore captures
    // the id alone and reaches the controller through the Interface it is handed, not through the
    // card.
    request.action = m_interface.guarded([id = m_partner.id](Interface& interface) {
        interface.perform([&interface, id] { interface.ctl().removeSponsor(id); });
    });
    m_interface.setConfirmation(request);
}

void PartnerCard::openSearch()
{
    // The typed name is committed first, so the search opens on a partner whose rename has already
    // been submitted. The partner is set before the sheet is activated, so the sheet can tell whom
    // it is for.
    commitRename();
    m_interface.setLogoSearchPartner(m_partner.id);
    m_interface.setActiveSheet(AdminSheet::logoSearch);
}

void PartnerCard::hideEvent(QHideEvent* event)
{
    // A hidden card may not get another editingFinished, so text still being typed is committed
    // here.
    commitRename();
    QWidget::hideEvent(event);
}
