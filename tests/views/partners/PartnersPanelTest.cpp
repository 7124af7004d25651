/*
 * Drives the partners tab through its real page, mostly by mouse and keyboard, with files supplied
 * through fake prompts. A change goes from a card or toolbar button to the engine, which saves it;
 * the panel then refreshes its cards, chips and intermission list. The tests compare what is
 * stored with what is shown, and call settle() between the two so that the refresh has happened. A
 * typed name stays in its field until something commits it, so several tests check which events
 * do. Partners are followed by id, since names change and may be empty.
 */
#include "views/partners/PartnersPanel.h"

#include "model/InventoryProduct.h"
#include "model/LogoThumbnail.h"
#include "model/ObjectContext.h"
#include "model/SponsorError.h"
#include "model/Sponsors.h"
#include "support/TestEnvironment.h"
#include "support/TestImages.h"
#include "views/frame/CompactLabel.h"
#include "views/look/AdminButton.h"
#include "views/partners/IntermissionPanel.h"
#include "views/partners/LogoMinutes.h"
#include "views/partners/LogoSearchSheet.h"
#include "views/partners/PartnerCard.h"
#include "views/partners/PartnerLogo.h"
#include "views/partners/RoleChip.h"
#include "views/partners/SymbolButton.h"
#include "views/prepare/ClampedLabel.h"
#include "views/prepare/PrepareHeader.h"
#include "views/prepare/PrepareTabButton.h"
#include "views/settings/SwitchToggle.h"
#include "views/settings/ThemedLabel.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "PartnersStand.h"
#include "PlayHelpers.h"

namespace
{
const QString notAnImage = QStringLiteral("Ce fichier n’est pas une image lisible : choisissez un logo PNG ou JPG.");

// Adding takes only a role, so the also-sponsor flag is set afterwards by changing the kind. The
// returned value is the partner as it was first added, without that flag: use its id and read the
// current state through stored().
Sponsor add(PartnersStand& s, const char* name, Sponsor::Role role, bool alsoSponsor = false)
{
    const Sponsor added = s.h.engine().addSponsor(QString::fromUtf8(name), role, std::nullopt);
    if (alsoSponsor) {
        s.h.engine().setSponsorKind(added.id, Sponsor::Kind::sponsor);
    }
    s.settle();
    return added;
}

// The product is tied to its donor by name and not by id, so the text must match the partner's
// name exactly.
void addProduct(PartnersStand& s, const char* label, const char* donor)
{
    auto* product = s.h.context().make<InventoryProduct>(QString::fromUtf8(label), 1, 5.0, QString::fromUtf8(donor));
    s.h.engine().night()->appendProduct(product);
    s.h.engine().save();
    s.settle();
}

// Reads the list again on each call, so it shows the state after the latest change. The result is
// empty once the partner is removed; using -> on it requires that the partner still exists.
std::optional<Sponsor> stored(PartnersStand& s, const QUuid& id)
{
    for (const Sponsor& partner : s.partners()) {
        if (partner.id == id) {
            return partner;
        }
    }
    return std::nullopt;
}

// For partners that must have a card under the current chip. Where a card is expected to be
// missing, ask the panel's card() directly and compare with null.
PartnerCard& cardOf(PartnersStand& s, const QUuid& id)
{
    PartnerCard* card = s.panel().card(id);
    EXPECT_NE(card, nullptr);
    return *card;
}

// Selecting everything makes the new text replace the old name. Nothing is committed here, but the
// click takes the focus from another field, which can commit the name typed there.
void type(PartnerCard& card, const QString& text)
{
    QTest::mouseClick(&card.nameEdit(), Qt::LeftButton);
    card.nameEdit().selectAll();
    QTest::keyClicks(&card.nameEdit(), text);
}

// Runs the entry by its position without opening the menu, so the callers depend on the order of
// entries. In the role menu 0 is supplier and 2 is sponsor; in the logo menu 0 is a file, 1 the
// pictures folder and 2 the internet search.
void trigger(QMenu& menu, int entry, PartnersStand& s)
{
    menu.actions().at(entry)->trigger();
    s.settle();
}

// The file closes when the function returns, so its bytes are written out before the caller hands
// the path to a prompt.
QString writeFile(const TempFolder& folder, const char* name, const QByteArray& bytes)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}
} // namespace

TEST(PartnersPanelTest, AddingTakesTheChipsKindFocusesTheNewNameAndCountsTheWholeList)
{
    PartnersStand s;
    s.h.makeNight(1);
    s.open();
    PartnersPanel& panel = s.panel();
    EXPECT_EQ(panel.emptyText().text(),
              QStringLiteral("Aucun partenaire. «\u00A0Ajouter un partenaire\u00A0» en crée un."));
    EXPECT_TRUE(panel.emptyText().isVisible());
    EXPECT_FALSE(panel.lockLabel().isVisible());
    EXPECT_TRUE(panel.toolbar().isVisible());
    EXPECT_FALSE(panel.exportButton().isEnabled());
    EXPECT_EQ(
        panel.intermission().message(),
        QStringLiteral("Aucun logo ne passera à l’entracte. Ajoutez le logo d’un sponsor, ou d’un donateur qui le "
                       "souhaite."));

    // What a partner added under a given chip must look like once stored; an empty chip stands for
    // the whole list.
    struct Case
    {
        std::optional<Sponsor::Kind> chip;
        Sponsor::Role role;
        bool alsoSponsor;
    };
    // The sponsor chip does not give the role sponsor: it adds a supplier with the also-sponsor
    // flag. Without a kind, the new partner is a plain supplier.
    const std::vector<Case> cases{{std::nullopt, Sponsor::Role::supplier, false},
                                  {Sponsor::Kind::supplier, Sponsor::Role::supplier, false},
                                  {Sponsor::Kind::donor, Sponsor::Role::donor, false},
                                  {Sponsor::Kind::sponsor, Sponsor::Role::supplier, true}};
    for (const Case& c : cases) {
        QTest::mouseClick(&panel.chip(c.chip), Qt::LeftButton);
        QTest::mouseClick(&panel.addButton(), Qt::LeftButton);
        s.settle();
        const Sponsor newest = s.partners().back();
        EXPECT_EQ(newest.role, c.role);
        EXPECT_EQ(newest.alsoSponsor, c.alsoSponsor);
        EXPECT_TRUE(newest.name.isEmpty());
        ASSERT_FALSE(panel.cards().empty());
        EXPECT_EQ(panel.cards().back()->partner().id, newest.id) << "listed under its own chip";
        // The previous card still has the focus until the short delay has passed.
        QTest::qWait(150);
        EXPECT_EQ(QApplication::focusWidget(), &cardOf(s, newest.id).nameEdit());
    }
    // The four added partners are counted by kind and not by role: the flagged supplier counts
    // under sponsors and not under suppliers, which gives 2 + 1 + 1.
    EXPECT_EQ(panel.chipCount(std::nullopt), 4);
    EXPECT_EQ(panel.chipCount(Sponsor::Kind::supplier), 2);
    EXPECT_EQ(panel.chipCount(Sponsor::Kind::donor), 1);
    EXPECT_EQ(panel.chipCount(Sponsor::Kind::sponsor), 1);
    EXPECT_EQ(panel.cards().size(), 1U) << "the chip Sponsors shows its one partner";

    // The chosen chip stays chosen; the export writes every partner, so a chip without partners leaves it on.
    QTest::mouseClick(&panel.chip(Sponsor::Kind::sponsor), Qt::LeftButton);
    EXPECT_TRUE(panel.chip(Sponsor::Kind::sponsor).isChecked());
    // The sponsor was added last, so it is the one removed. Its chip is now empty while three
    // other partners remain to be exported.
    s.h.engine().removeSponsor(s.partners().back().id);
    s.settle();
    EXPECT_EQ(panel.emptyText().text(), QStringLiteral("Aucun sponsor."));
    EXPECT_TRUE(panel.exportButton().isEnabled());
}

TEST(PartnersPanelTest, ARenameCommitsOnceOnReturnOnAFocusMoveAndOnLeavingTheTab)
{
    PartnersStand s;
    s.h.makeNight(1);
    const Sponsor dupont = add(s, "Dupont", Sponsor::Role::supplier);
    const Sponsor martin = add(s, "Martin", Sponsor::Role::donor);
    addProduct(s, "Panier garni", "Martin");
    s.open();
    PartnerCard& first = cardOf(s, dupont.id);
    PartnerCard& second = cardOf(s, martin.id);
    EXPECT_EQ(second.caption().text(),
              QStringLiteral("Offre : Panier garni · «\u00A0Offert par\u00A0» sur étiquettes et bons"));
    // Created after the setup so that only the renames count. The expected totals are 1 after
    // Return, 2 after the focus move, still 2 when the text is unchanged, 3 after the blank name
    // and 4 after leaving the tab.
    QSignalSpy saves(&s.h.engine(), &GameNightController::revisionChanged);

    type(first, QStringLiteral("Dupont SA"));
    EXPECT_EQ(stored(s, dupont.id)->name, QStringLiteral("Dupont")) << "nothing before the commit";
    QTest::keyClick(&first.nameEdit(), Qt::Key_Return);
    EXPECT_EQ(stored(s, dupont.id)->name, QStringLiteral("Dupont SA"));
    EXPECT_EQ(saves.count(), 1);

    // The focus moving to another card renames once, trimmed of spaces; the products follow the name.
    type(second, QStringLiteral("  Martin Freres  "));
    // The first card's name was already committed by Return, so leaving it to type in the second
    // sent nothing more. This click commits the second name, and the partner and its product are
    // renamed in a single save.
    QTest::mouseClick(&first.nameEdit(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(stored(s, martin.id)->name, QStringLiteral("Martin Freres"));
    EXPECT_EQ(s.h.engine().night()->sortedProducts().front()->donor(), QStringLiteral("Martin Freres"));
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(second.nameEdit().text(), QStringLiteral("Martin Freres")) << "the field follows the stored name";

    // Typing back exactly the stored name sends nothing.
    QTest::keyClicks(&first.nameEdit(), QStringLiteral("x"));
    QTest::keyClick(&first.nameEdit(), Qt::Key_Backspace);
    QTest::mouseClick(&second.nameEdit(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(saves.count(), 2);

    // Blanks give a nameless partner.
    type(first, QStringLiteral("   "));
    QTest::keyClick(&first.nameEdit(), Qt::Key_Return);
    s.settle();
    EXPECT_EQ(stored(s, dupont.id)->name, QString());
    EXPECT_EQ(first.nameEdit().text(), QString());
    EXPECT_EQ(first.logo().initials(), QString());

    // Leaving the tab while typing renames too, before the panel goes.
    type(second, QStringLiteral("Martin"));
    // No Return is pressed and no other card is clicked: the change of tab alone has to commit the
    // name while the card still exists.
    QTest::mouseClick(&s.page().header().tab(PrepareSection::products), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(stored(s, martin.id)->name, QStringLiteral("Martin"));
    EXPECT_EQ(saves.count(), 4);

    // Leaving the step hides the page before it goes: the typed name is kept then too.
    QTest::mouseClick(&s.page().header().tab(PrepareSection::partners), Qt::LeftButton);
    s.settle();
    // Looked up again because coming back to the tab shows a new panel; the earlier references
    // belong to the one that went away.
    PartnerCard& again = cardOf(s, martin.id);
    QTest::mouseClick(&again.nameEdit(), Qt::LeftButton);
    // Moves the caret behind the stored name so that the next keys extend it; type() would have
    // replaced it.
    QTest::keyClick(&again.nameEdit(), Qt::Key_End);
    QTest::keyClicks(&again.nameEdit(), QStringLiteral(" Freres"));
    // There is no settle() before the check, so the name must be stored during the hide itself and
    // not by a later event.
    s.page().hide();
    EXPECT_EQ(stored(s, martin.id)->name, QStringLiteral("Martin Freres"));
}

TEST(PartnersPanelTest, KindsMinutesTheDonorSwitchAndRemoval)
{
    PartnersStand s;
    GameNight* night = s.h.makeNight(1);
    // Zero is set on purpose: the card must fall back to 5 minutes and not show it.
    night->setLogoMinimumMinutes(0);
    s.h.engine().save();
    const Sponsor garage = add(s, "Garage Central", Sponsor::Role::supplier);
    const Sponsor bakery = add(s, "Boulangerie", Sponsor::Role::donor);
    for (const char* label : {"Pain", "Brioche", "Tarte"}) {
        addProduct(s, label, "Boulangerie");
    }
    s.open();
    PartnerCard& card = cardOf(s, garage.id);
    EXPECT_FALSE(card.sponsorSlot().isVisible());
    EXPECT_EQ(card.role().kind(), Sponsor::Kind::supplier);

    trigger(card.roleMenu(), 2, s);
    EXPECT_TRUE(stored(s, garage.id)->alsoSponsor);
    EXPECT_EQ(card.role().kind(), Sponsor::Kind::sponsor);
    EXPECT_TRUE(card.roleMenu().actions().at(2)->isChecked());
    EXPECT_TRUE(card.sponsorSlot().isVisible());
    EXPECT_EQ(card.minutes().value().text(), QStringLiteral("5 min")) << "a loto value of 0 counts as 5";
    night->setLogoMinimumMinutes(25);
    s.h.engine().save();
    s.settle();
    // The partner has no minutes of its own yet, so the card follows the night's value, limited to
    // 20: 25 is shown as 20 and plus is disabled. One click on minus then stores 19 as the
    // partner's own value.
    EXPECT_EQ(card.minutes().minutes(), 20);
    EXPECT_FALSE(card.minutes().plus().isEnabled());
    EXPECT_TRUE(card.minutes().minus().isEnabled());
    QTest::mouseClick(&card.minutes().minus(), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(stored(s, garage.id)->logoMinutes, 19);
    // One minute is the lower end of the range, so minus is disabled and plus is available again.
    s.h.engine().setSponsorLogoMinutes(1, garage.id);
    s.settle();
    EXPECT_FALSE(card.minutes().minus().isEnabled());
    EXPECT_TRUE(card.minutes().plus().isEnabled());
    EXPECT_EQ(s.panel().intermission().rowCount(), 0) << "no logo, not at the intermission";

    // Choosing the kind it has changes nothing; made supplier again it loses the minutes.
    QSignalSpy saves(&s.h.engine(), &GameNightController::revisionChanged);
    // The entry is already ticked; choosing it again must not cause a save.
    trigger(card.roleMenu(), 2, s);
    EXPECT_EQ(saves.count(), 0);
    trigger(card.roleMenu(), 0, s);
    EXPECT_FALSE(stored(s, garage.id)->alsoSponsor);
    EXPECT_FALSE(card.sponsorSlot().isVisible());

    PartnerCard& donor = cardOf(s, bakery.id);
    EXPECT_TRUE(donor.donorSlot().isVisible());
    EXPECT_TRUE(donor.logoSwitch().isChecked());
    QTest::mouseClick(&donor.logoSwitch(), Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(stored(s, bakery.id)->showsLogo);
    EXPECT_FALSE(donor.logoSwitch().isChecked());

    QTest::mouseClick(&donor.removeButton(), Qt::LeftButton);
    // The remove button only places a question in the interface. Nothing is deleted until its
    // action runs, which the test does by hand in place of the confirming button.
    ASSERT_TRUE(s.interface.confirmation().has_value());
    EXPECT_EQ(s.interface.confirmation()->title, QStringLiteral("Retirer «\u00A0Boulangerie\u00A0» ?"));
    EXPECT_EQ(s.interface.confirmation()->message, QStringLiteral("3 produits ne seront plus liés à ce partenaire."));
    EXPECT_TRUE(s.interface.confirmation()->destructive);
    EXPECT_EQ(s.interface.confirmation()->button, QStringLiteral("Retirer"));
    EXPECT_TRUE(stored(s, bakery.id).has_value()) << "nothing before the answer";
    s.interface.confirmation()->action();
    s.settle();
    EXPECT_FALSE(stored(s, bakery.id).has_value());
    // Asks the panel directly because no card is expected. The donor reference taken above must
    // not be used after the removal.
    EXPECT_EQ(s.panel().card(bakery.id), nullptr);
    // Removing a partner keeps its products and only empties their donor name.
    for (const InventoryProduct* product : s.h.engine().night()->sortedProducts()) {
        EXPECT_EQ(product->donor(), QString());
    }
    // The garage has no product linked to it, so the question falls back to the sentence about the
    // logo.
    QTest::mouseClick(&card.removeButton(), Qt::LeftButton);
    EXPECT_EQ(s.interface.confirmation()->message, QStringLiteral("Son logo est retiré avec lui."));
}

TEST(PartnersPanelTest, CardsOfEachKindWithTheirLogosAndTheIntermissionList)
{
    PartnersStand s;
    s.h.makeNight(1);
    const Sponsor garage = add(s, "Garage Central", Sponsor::Role::supplier, true);
    const Sponsor bakery = add(s, "Boulangerie Martin", Sponsor::Role::donor);
    const Sponsor grocer = add(s, "Primeur", Sponsor::Role::supplier);
    // A sponsor by role but without a logo, to show that the kind alone does not bring a partner
    // to the intermission.
    add(s, "Bar-Tabac du Centre", Sponsor::Role::sponsor);
    s.h.engine().setSponsorLogo(garage.id, encoded(filledImage(QSize(240, 120), Qt::darkBlue), "PNG"));
    s.h.engine().setSponsorLogo(bakery.id, encoded(filledImage(QSize(120, 120), Qt::darkYellow), "JPEG"));
    s.h.engine().setSponsorLogo(grocer.id, pngBytes(QSize(50, 50)));
    addProduct(s, "Panier garni", "Boulangerie Martin");
    s.open();
    EXPECT_TRUE(cardOf(s, garage.id).logo().hasImage());
    EXPECT_TRUE(cardOf(s, garage.id).logo().onWhite());
    EXPECT_EQ(cardOf(s, grocer.id).caption().text(), QStringLiteral("Produits achetés chez lui pour les lots"));
    IntermissionPanel& intermission = s.panel().intermission();
    // Of the four partners, the flagged garage and the donor qualify. The grocer has a logo but is
    // a plain supplier, and the bar is a sponsor without a logo.
    ASSERT_EQ(intermission.rowCount(), 2) << "a plain supplier and a partner without a logo do not pass";
    // Found by object name, so renaming "rowDetail" in the panel would leave this lookup with a
    // null pointer.
    EXPECT_EQ(intermission.row(0).findChild<QLabel*>(QStringLiteral("rowDetail"))->text(),
              QStringLiteral("5 min minimum"));
    EXPECT_EQ(intermission.row(1).findChild<QLabel*>(QStringLiteral("rowDetail"))->text(),
              QStringLiteral("Dans la boucle des donateurs"));
    EXPECT_EQ(intermission.summary(), QStringLiteral("1 sponsor · 1 donateur"));

    // Five more donors with logos bring the list from 2 rows to 7, one more than a group holds, so
    // the summary gains its ending about groups of 6.
    for (int i = 0; i < 5; ++i) {
        const Sponsor extra = add(s, "Donateur", Sponsor::Role::donor);
        s.h.engine().renameSponsor(extra.id, QStringLiteral("Donateur %1").arg(i + 1));
        s.h.engine().setSponsorLogo(extra.id, pngBytes(QSize(30 + i, 30)));
    }
    s.settle();
    EXPECT_EQ(intermission.rowCount(), 7);
    EXPECT_EQ(intermission.summary(), QStringLiteral("1 sponsor · 6 donateurs — logos par groupes de 6, 20 s chacun"));
    // Scrolled to the end so that the list is emptied below while its last rows are in view.
    QScrollBar* side = s.panel().findChild<QScrollArea*>(QStringLiteral("intermissionScroll"))->verticalScrollBar();
    side->setValue(side->maximum());

    // The logos and partners stay as they are; the night's setting alone empties the list, and the
    // message gives that reason in the alert colour.
    s.h.engine().night()->setShowSponsorsPublicly(false);
    s.h.engine().save();
    s.settle();
    EXPECT_EQ(intermission.rowCount(), 0);
    EXPECT_EQ(intermission.message(),
              QStringLiteral(
                  "Désactivé dans les Réglages («\u00A0Afficher les sponsors pendant l’entracte\u00A0») : aucun logo "
                  "ne passe."));
    EXPECT_EQ(intermission.messageLabel().palette().color(QPalette::WindowText), s.f.look.theme().alert);
}

TEST(PartnersPanelTest, AfterTheFirstNumberThePartnersAreLockedAndOnlyTheExportStays)
{
    PartnersStand s;
    s.h.makeNight(1);
    // A name of blanks shows as "Sans nom" once the card is read-only.
    const Sponsor donor = add(s, "  ", Sponsor::Role::donor);
    add(s, "Garage Central", Sponsor::Role::supplier, true);
    const Sponsor wordy = add(s,
                              "Bar-Tabac du Centre et de la Place de la Mairie, réunis depuis 1952 sous la même "
                              "enseigne et le même comptoir",
                              Sponsor::Role::donor);
    s.open();
    // The panel is already open when the night starts and the first number is drawn, so the
    // existing cards and toolbar have to switch to the locked state by themselves.
    startNight(s.h);
    drawByHand(s.h, {7});
    s.settle();
    PartnersPanel& panel = s.panel();
    EXPECT_TRUE(panel.lockLabel().isVisible());
    EXPECT_FALSE(panel.addButton().isVisible());
    EXPECT_FALSE(panel.dictateButton().isVisible());
    EXPECT_FALSE(panel.importButton().isVisible());
    EXPECT_TRUE(panel.exportButton().isVisible());
    EXPECT_TRUE(panel.exportButton().isEnabled());
    PartnerCard& card = cardOf(s, donor.id);
    EXPECT_FALSE(card.nameEdit().isVisible());
    EXPECT_EQ(card.nameLabel().text(), QStringLiteral("Sans nom"));
    // A name longer than its card shows its beginning, ends with "…" and gives its whole text.
    const ClampedLabel& longName = cardOf(s, wordy.id).nameLabel();
    EXPECT_TRUE(longName.elided());
    EXPECT_TRUE(longName.shownLines().front().startsWith(QStringLiteral("Bar-Tabac du Centre")));
    EXPECT_EQ(longName.tooltipText(), wordy.name);
    EXPECT_FALSE(card.removeButton().isVisible());
    EXPECT_FALSE(card.logoSwitch().isEnabled());
    // With this attribute mouse events pass through the logo, so clicking it can no longer open
    // its menu.
    EXPECT_TRUE(card.logo().testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(panel.cards().back()->minutes().plus().isVisible());
}

TEST(PartnersPanelTest, WithoutALotoThereIsNoToolbarAndNothingToEdit)
{
    // No night is made here, unlike in the other tests. With nothing to add to, the empty text
    // must leave out the hint about the add button, for the whole list and for a single kind.
    PartnersStand s;
    s.open();
    PartnersPanel& panel = s.panel();
    EXPECT_FALSE(panel.toolbar().isVisible());
    EXPECT_FALSE(panel.addButton().isVisible());
    EXPECT_FALSE(panel.lockLabel().isVisible());
    EXPECT_EQ(panel.emptyText().text(), QStringLiteral("Aucun partenaire."));
    QTest::mouseClick(&panel.chip(Sponsor::Kind::donor), Qt::LeftButton);
    EXPECT_EQ(panel.emptyText().text(), QStringLiteral("Aucun donateur."));
}

TEST(PartnersPanelTest, TheExportCommitsTheTypedNameAndTheImportKeepsEveryRole)
{
    PartnersStand s;
    TempFolder folder;
    s.h.makeNight(1);
    add(s, "Boulangerie", Sponsor::Role::donor);
    add(s, "Garage", Sponsor::Role::supplier, true);
    const Sponsor grocer = add(s, "Primeur", Sponsor::Role::supplier);
    s.open();
    // The chip narrows the cards to the one plain supplier, yet the export must still write the
    // three partners, as the import shows further down.
    QTest::mouseClick(&s.panel().chip(Sponsor::Kind::supplier), Qt::LeftButton);
    type(cardOf(s, grocer.id), QStringLiteral("Primeur Bio"));
    // Pressed through click() and not with the mouse, so the name field does not lose the focus to
    // a mouse press: the export itself has to commit the typed name first.
    s.panel().exportButton().click();
    EXPECT_EQ(stored(s, grocer.id)->name, QStringLiteral("Primeur Bio")) << "committed before the file is made";
    ASSERT_TRUE(s.prompts.hasOpenPanel());
    const QString file = folder.filePath(QStringLiteral("partenaires.json"));
    s.prompts.pick(file);
    ASSERT_TRUE(QFile::exists(file));

    for (const Sponsor& partner : s.partners()) {
        s.h.engine().removeSponsor(partner.id);
    }
    s.settle();
    // The list was emptied first, so whatever appears after this import comes from the file.
    QTest::mouseClick(&s.panel().importButton(), Qt::LeftButton);
    ASSERT_TRUE(s.prompts.hasOpenPanel());
    s.prompts.pick(file);
    s.settle();
    // The partners come back in the order in which they were added. The garage was stored as a
    // supplier with the flag, so being a sponsor again proves that the flag travelled too.
    const std::vector<Sponsor> imported = s.partners();
    ASSERT_EQ(imported.size(), 3U);
    EXPECT_EQ(imported[0].kind(), Sponsor::Kind::donor);
    EXPECT_EQ(imported[1].kind(), Sponsor::Kind::sponsor);
    EXPECT_EQ(imported[2].kind(), Sponsor::Kind::supplier);
    EXPECT_EQ(imported[2].name, QStringLiteral("Primeur Bio"));
    EXPECT_EQ(s.panel().chipCount(std::nullopt), 3);
}

TEST(PartnersPanelTest, LogoFilesComeThroughThePromptsAndAnythingElseIsRefused)
{
    PartnersStand s;
    TempFolder folder;
    s.h.makeNight(1);
    const Sponsor garage = add(s, "Garage Central", Sponsor::Role::supplier);
    s.open();
    PartnerCard& card = cardOf(s, garage.id);
    EXPECT_EQ(card.logo().toolTip(), QStringLiteral("Ajouter le logo"));
    EXPECT_EQ(card.logo().initials(), QStringLiteral("GC"));
    EXPECT_FALSE(card.logo().onWhite());
    // The texts are checked by position because trigger() picks entries by the same positions.
    const QStringList entries{card.logoMenu().actions().at(0)->text(),
                              card.logoMenu().actions().at(1)->text(),
                              card.logoMenu().actions().at(2)->text()};
    EXPECT_EQ(entries,
              QStringList({QStringLiteral("Choisir un fichier (PNG, JPG)…"),
                           QStringLiteral("Depuis Images…"),
                           QStringLiteral("Chercher sur internet…")}));

    trigger(card.logoMenu(), 0, s);
    ASSERT_TRUE(s.prompts.hasOpenPanel());
    // Both spellings of each ending are needed, since a file dialog may match patterns with regard
    // to case.
    for (const char* pattern : {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG"}) {
        EXPECT_TRUE(s.prompts.panels.back().nameFilter.contains(QString::fromLatin1(pattern))) << pattern;
    }
    s.prompts.pick(writeFile(folder, "logo.png", pngBytes(QSize(80, 40))));
    s.settle();
    // Kept to compare with the logo stored next: replacing the logo must change the stored value,
    // not just the picture on the card.
    const std::optional<QString> first = stored(s, garage.id)->logo;
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(card.logo().hasImage());
    EXPECT_EQ(card.logo().toolTip(), QStringLiteral("Remplacer le logo"));

    trigger(card.logoMenu(), 1, s);
    EXPECT_EQ(s.prompts.panels.back().startFolder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    s.prompts.pick(writeFile(folder, "LOGO.JPG", encoded(filledImage(QSize(60, 60), Qt::darkGreen), "JPEG")));
    s.settle();
    const std::optional<QString> second = stored(s, garage.id)->logo;
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(second, first);

    // Cancelling changes nothing; a text file and a file too large for a logo are refused with one message.
    trigger(card.logoMenu(), 0, s);
    // An empty answer stands for a cancelled prompt, which must not be reported as an error.
    s.prompts.pick(std::nullopt);
    EXPECT_FALSE(s.interface.errorMessage().has_value());
    trigger(card.logoMenu(), 0, s);
    // The name ends in .png but the content is text, so the refusal has to depend on what the file
    // holds.
    s.prompts.pick(writeFile(folder, "note.png", "pas une image"));
    EXPECT_EQ(s.interface.errorMessage(), notAnImage);
    // Cleared so that the next check cannot pass on the message left by the text file.
    s.interface.setErrorMessage(std::nullopt);
    QFile huge(folder.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit. resize() sets the length directly, so no large buffer has to be
    // built in memory.
    ASSERT_TRUE(huge.resize(LogoThumbnail::maxFileBytes + 1));
    huge.close();
    trigger(card.logoMenu(), 0, s);
    s.prompts.pick(huge.fileName());
    EXPECT_EQ(s.interface.errorMessage(), notAnImage);
    EXPECT_EQ(stored(s, garage.id)->logo, second);
    trigger(card.logoMenu(), 0, s);
    s.prompts.pick(folder.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(stored(s, garage.id)->logo, second) << "an unreadable file changes nothing";

    trigger(card.logoMenu(), 2, s);
    // The entry opens no window by itself: it records the sheet and the partner in the interface,
    // and the view then shows the matching dialog.
    EXPECT_EQ(s.interface.activeSheet(), AdminSheet::logoSearch);
    EXPECT_EQ(s.interface.logoSearchPartner(), garage.id);
    // The dialog comes from the view, and the search sheet is looked up inside it by type. Both
    // pointers are asserted because the next lines use them.
    QDialog* sheet = s.view->coordinatorSheet().sheet();
    ASSERT_NE(sheet, nullptr);
    auto* search = sheet->findChild<LogoSearchSheet*>();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->nameEdit().text(), QStringLiteral("Garage Central"));
    // Closing from inside the sheet must also clear the active sheet in the interface, or it would
    // still count as open.
    search->closeButton().click();
    s.settle();
    EXPECT_FALSE(s.interface.activeSheet().has_value());
}

TEST(PartnersPanelTest, ALogoFileThatCannotBeReadShowsTheInitialsOnWhite)
{
    PartnersStand s;
    GameNight* night = s.h.makeNight(1);
    const Sponsor garage = add(s, "Garage Central", Sponsor::Role::supplier);
    // Built on the stand's own location and clock, so it works on the same files as the engine.
    const Sponsors files(s.h.location(), s.h.clock());
    QFile broken(files.folderURL(night->id()) + QStringLiteral("/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The broken file's name is written straight into the saved list, because the panel refuses
    // such a file when it is chosen. This gives a partner whose logo is recorded but cannot be
    // decoded.
    std::vector<Sponsor> list = s.partners();
    list.front().logo = QStringLiteral("broken.png");
    files.save(list, night->id());
    s.h.engine().save();
    // Opened only now, so the cards are built from the list that already names the broken file.
    s.open();
    PartnerLogo& logo = cardOf(s, garage.id).logo();
    EXPECT_FALSE(logo.hasImage());
    // The white background follows from a logo being recorded, not from an image being loaded. A
    // partner without a logo shows the same initials but not on white.
    EXPECT_TRUE(logo.onWhite());
    EXPECT_EQ(logo.initials(), QStringLiteral("GC"));
}
