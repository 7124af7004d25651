/*
 * Exercises what the engine does with the partners of a loto, from adding and importing to logos,
 * kinds, display time and what the hall shows. The partners are kept in sponsors.json beside their
 * PNG logos in a folder of the loto, so the tests look at that folder as well as at the engine's
 * answers. A change goes through the engine, which stores the list, carries names over to the
 * products where needed and raises the revision. A call that is refused, or has nothing to do,
 * must leave list, logos and revision untouched. Changes need an open loto still in preparation,
 * which the fixture sets up; a shared table of operations checks that rule for all of them at
 * once.
 */
#include "model/Draw.h"
#include "model/FileWriteError.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/SponsorError.h"
#include "model/Target.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "EngineHarness.h"

using Role = Sponsor::Role;
using Kind = Sponsor::Kind;

namespace
{
QString folderOf(const EngineHarness& h, const GameNight* night)
{
    return h.location().sponsorsFolder(night->id());
}

// The filter keeps the list file out of the result. It suffices for logos because they are stored
// as PNG whatever format they came in.
QStringList logoFilesOf(const EngineHarness& h, const GameNight* night)
{
    return QDir(folderOf(h, night)).entryList({QStringLiteral("*.png")}, QDir::Files);
}

// A missing or unreadable file gives the same empty result as an empty one, so a before and after
// comparison does not tell these cases apart.
QByteArray listFileOf(const EngineHarness& h, const GameNight* night)
{
    QFile file(folderOf(h, night) + QStringLiteral("/sponsors.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds an item as read from a partner file. A role left out stays absent, which import treats
// differently from a role that is named. The flags keep their defaults here; tests that need them
// set them on the result.
SponsorTransfer::Item item(const QString& name,
                           std::optional<QString> role = std::nullopt,
                           QStringList products = {},
                           std::optional<QByteArray> logo = std::nullopt)
{
    return {.name = name, .logoPNG = std::move(logo), .products = std::move(products), .role = std::move(role)};
}

using Change = std::function<void(GameNightController&, const QUuid&)>;

// Every operation that changes the partners, aimed at the partner of the given id.
const std::vector<std::pair<const char*, Change>>& everyChange()
{
    // Built once, so the returned reference stays valid for the whole run. The labels are more
    // than message text: some tests compare them to leave out "add", "import" or "kind", so
    // renaming one changes what those tests do. An operation added here is at once covered by the
    // tests for locked, absent and unknown partners.
    static const std::vector<std::pair<const char*, Change>> changes{
        {"add",
         [](GameNightController& e, const QUuid&) {
             // Adding and importing make a partner of their own, so the id is of no use to them.
             e.addSponsor(QStringLiteral("Neuf"), Role::donor, {});
         }},
        {"import",
         [](GameNightController& e, const QUuid&) {
             e.importPartners({item(QStringLiteral("Neuf"))}, std::nullopt);
         }},
        {"set logo",
         [](GameNightController& e, const QUuid& id) {
             // A real image, so that a refusal comes from the state of the loto and not from the
             // picture, which would raise a SponsorError instead.
             e.setSponsorLogo(id, pngBytes(QSize(8, 8)));
         }},
        {"update",
         [](GameNightController& e, const QUuid& id) {
             e.updateSponsor(id, Role::sponsor, false, true);
         }},
        {"kind",
         [](GameNightController& e, const QUuid& id) {
             // This must be a real change for the partner it is aimed at: choosing the kind a
             // partner already has stores nothing and is not refused, even when locked. The locked
             // test therefore aims it at a donor.
             e.setSponsorKind(id, Kind::sponsor);
         }},
        {"rename",
         [](GameNightController& e, const QUuid& id) {
             e.renameSponsor(id, QStringLiteral("Autre"));
         }},
        {"remove",
         [](GameNightController& e, const QUuid& id) {
             e.removeSponsor(id);
         }},
        {"logo minutes",
         [](GameNightController& e, const QUuid& id) {
             e.setSponsorLogoMinutes(12, id);
         }},
    };
    return changes;
}
} // namespace

// Gives each test an open loto whose partners may be changed, plus short ways to change and read
// them. The readers ask the engine or the disk anew at each call, so they show the present state,
// while a Sponsor returned by add is a copy from the moment of adding.
class Partners : public ::testing::Test
{
protected:
    explicit Partners(EngineHarness::StoreKind kind = EngineHarness::StoreKind::memory)
        : h(kind)
    {
        night = h.makeNight();
        // Admin mode, before the first number: the partners may still be prepared.
        h.engine().setPreparationLocked(false);
    }

    GameNightController& engine() { return h.engine(); }

    // Goes straight to the model and not through the engine, so the donor keeps the blanks it is
    // given. The tests on matching trimmed names depend on that. Nothing is saved here.
    InventoryProduct* product(const QString& label, const QString& donor)
    {
        InventoryProduct* p = h.context().make<InventoryProduct>(label, 1, 2.5, donor);
        night->appendProduct(p);
        return p;
    }
    Sponsor add(const QString& name, Role role, bool withLogo = false)
    {
        return engine().addSponsor(name, role, withLogo ? std::optional(pngBytes(QSize(40, 30))) : std::nullopt);
    }
    // Finds the partner as it is now. An unknown id marks the test as failed and gives back a
    // default partner, so the remaining checks still run instead of reading past the end.
    Sponsor stored(const QUuid& id)
    {
        for (const Sponsor& sponsor : engine().sponsors()) {
            if (sponsor.id == id) {
                return sponsor;
            }
        }
        ADD_FAILURE() << "no partner " << id.toString().toStdString();
        return {};
    }
    QStringList names()
    {
        QStringList result;
        for (const Sponsor& sponsor : engine().sponsors()) {
            result << sponsor.name;
        }
        return result;
    }
    QString folder() const { return folderOf(h, night); }
    QStringList logoFiles() const { return logoFilesOf(h, night); }
    QByteArray listFile() const { return listFileOf(h, night); }
    // Needs a journal with at least one line, as back() on an empty one is undefined.
    QString lastJournalLine() const { return night->sortedLog().back()->label(); }

    EngineHarness h;
    // Set once by the constructor and not renewed by a restart: a test that restarts has to ask
    // the engine for its loto instead.
    GameNight* night = nullptr;
};

// Same loto, but over a store on file, for tests that restart and read back what was saved.
class PartnersOnDisk : public Partners
{
protected:
    PartnersOnDisk()
        : Partners(EngineHarness::StoreKind::file)
    {}
};

TEST(PartnersLocked, ChangesAreRefusedOncePreparationIsOverAndChangeNothing)
{
    // Four ways for preparation to be over. Each is tried alone on a fresh loto, so that one lock
    // cannot hide that another has no effect.
    const std::vector<std::pair<const char*, std::function<void(EngineHarness&, GameNight*)>>> locks{
        {"presenter mode",
         [](EngineHarness& h, GameNight*) {
             h.engine().setPreparationLocked(true);
         }},
        {"first number drawn",
         [](EngineHarness& h, GameNight* n) {
             // A single draw is enough, even though the preparation lock itself is still off.
             n->sortedGames().front()->appendDraw(h.context().make<Draw>(7, 0));
         }},
        {"closed",
         [](EngineHarness&, GameNight* n) {
             n->setStatusRaw(QStringLiteral("closed"));
         }},
        {"imported",
         [](EngineHarness&, GameNight* n) {
             n->setImported(true);
         }},
    };
    for (const auto& [lock, apply] : locks) {
        EngineHarness h;
        GameNight* night = h.makeNight();
        h.engine().setPreparationLocked(false);
        // Added while changes are still allowed, and with a logo, so that the operations have a
        // list entry and a file they could alter.
        const Sponsor cave = h.engine().addSponsor(QStringLiteral("Cave Dupont"), Role::donor, pngBytes(QSize(9, 9)));
        const QByteArray before = listFileOf(h, night);
        const QStringList logosBefore = logoFilesOf(h, night);
        apply(h, night);
        // Read after the lock is applied, as applying it may raise the revision by itself.
        const qint64 revision = h.engine().revision();
        for (const auto& [operation, change] : everyChange()) {
            try {
                // Returning normally is the failure here. An exception of another type is not
                // caught below, and GoogleTest then reports the test as failed.
                change(h.engine(), cave.id);
                ADD_FAILURE() << operation << " accepted when " << lock;
            } catch (const LotoError& error) {
                EXPECT_EQ(error.errorCase(), LotoError::sponsorsLocked) << operation << " when " << lock;
            }
        }
        // Checked after all operations have been tried, so a trace left by any one of them shows
        // up here.
        EXPECT_EQ(h.engine().revision(), revision) << lock;
        EXPECT_EQ(listFileOf(h, night), before) << lock;
        EXPECT_EQ(logoFilesOf(h, night), logosBefore) << lock;
        // Reading stays possible.
        ASSERT_EQ(h.engine().sponsors().size(), 1u) << lock;
        EXPECT_EQ(h.engine().sponsors().front(), cave) << lock;
    }
}

TEST(PartnersWithoutLoto, ChangesAreRefusedWithNoGameNightAndReadsAreEmpty)
{
    // No makeNight here: the engine has no open loto.
    EngineHarness h;
    for (const auto& [operation, change] : everyChange()) {
        // The conversion to std::string makes this compare the text; two char pointers would
        // compare addresses.
        if (std::string(operation) == "kind") {
            // Without a loto there is no partner of that id, and choosing a kind does nothing.
            EXPECT_NO_THROW(change(h.engine(), QUuid::createUuid()));
            continue;
        }
        try {
            change(h.engine(), QUuid::createUuid());
            ADD_FAILURE() << operation << " accepted without a loto";
        } catch (const LotoError& error) {
            EXPECT_EQ(error.errorCase(), LotoError::noGameNight) << operation;
        }
    }
    EXPECT_TRUE(h.engine().sponsors().empty());
    EXPECT_TRUE(h.engine().sponsorLogoURLs().isEmpty());
    EXPECT_TRUE(h.engine().donorNames().isEmpty());
}

TEST_F(Partners, AnUnknownIdChangesNothing)
{
    add(QStringLiteral("Cave Dupont"), Role::donor, true);
    const QByteArray before = listFile();
    const QStringList logosBefore = logoFiles();
    const qint64 revision = engine().revision();
    // The counter goes up with each journal line, so an equal value later means nothing was
    // logged.
    const qint64 logged = night->logCounter();
    for (const auto& [operation, change] : everyChange()) {
        // These two ignore the id and would add a partner, so they have no place in this test.
        if (std::string(operation) != "add" && std::string(operation) != "import") {
            EXPECT_NO_THROW(change(engine(), QUuid::createUuid())) << operation;
        }
    }
    EXPECT_EQ(engine().revision(), revision);
    EXPECT_EQ(night->logCounter(), logged);
    EXPECT_EQ(listFile(), before);
    EXPECT_EQ(logoFiles(), logosBefore);
}

TEST_F(Partners, AddingKeepsTheNameAsGivenAndListsItTrimmed)
{
    add(QStringLiteral("  Boulangerie Martin\t"), Role::donor);
    add(QStringLiteral("Primeur Bio"), Role::supplier);
    add(QStringLiteral("Assurances Lenoir"), Role::sponsor);
    // A donor with a name of blanks is stored, yet it must not appear among the donor names below:
    // names are trimmed there and empty ones dropped.
    add(QStringLiteral(" \t"), Role::donor);
    EXPECT_EQ(names().front(), QStringLiteral("  Boulangerie Martin\t"));
    EXPECT_EQ(engine().donorNames(), QStringList{QStringLiteral("Boulangerie Martin")});
    // A partner of role sponsor is in neither list.
    EXPECT_EQ(engine().supplierNames(), QStringList{QStringLiteral("Primeur Bio")});

    const Sponsor withLogo = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    ASSERT_TRUE(withLogo.logo);
    EXPECT_EQ(stored(withLogo.id), withLogo);
    // The logo field holds a bare file name inside the partner folder, not a path.
    EXPECT_EQ(logoFiles(), QStringList{*withLogo.logo});
    EXPECT_TRUE(withLogo.showsLogo);
    EXPECT_FALSE(withLogo.alsoSponsor || withLogo.logoMinutes);
}

TEST_F(Partners, ALogoThatIsNoImageAddsNothing)
{
    const Sponsor cave = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    const QByteArray before = listFile();
    const qint64 revision = engine().revision();
    const QByteArray text("Ceci n’est pas une image");
    // The image is checked before anything is stored, so the partner is not added without its logo
    // either. Import is more lenient and adds such a partner, without a logo.
    EXPECT_THROW(engine().addSponsor(QStringLiteral("Garage"), Role::donor, text), SponsorError);
    EXPECT_THROW(engine().setSponsorLogo(cave.id, text), SponsorError);
    EXPECT_EQ(listFile(), before);
    // The old logo survives a failed replacement: it may go only once the new one has been
    // accepted.
    EXPECT_EQ(logoFiles(), QStringList{*cave.logo});
    EXPECT_EQ(engine().revision(), revision);
}

TEST_F(Partners, ANewLogoReplacesTheOldFile)
{
    const Sponsor cave = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    // Time passes between the two logos, and the second must get a file name of its own, as
    // checked below.
    h.clock().advance(5);
    engine().setSponsorLogo(cave.id, pngBytes(QSize(3000, 1500)));
    const std::optional<QString> logo = stored(cave.id).logo;
    ASSERT_TRUE(logo);
    EXPECT_NE(*logo, *cave.logo);
    // One file is left: storing the new logo also removes the one it replaces.
    EXPECT_EQ(logoFiles(), QStringList{*logo});
    // The longer side is brought down to 1000 pixels and the proportions are kept: 3000 by 1500
    // becomes 1000 by 500.
    EXPECT_EQ(QImage(folder() + u'/' + *logo).size(), QSize(1000, 500));
}

TEST_F(Partners, ImportMergesOnTheTrimmedNameAndJournalsTheCount)
{
    add(QStringLiteral("Cave Dupont"), Role::supplier);
    // Trimmed, the name equals the one already there, so nothing is added and the count is 0. The
    // journal still gets its line, with the singular that French uses for zero.
    EXPECT_EQ(engine().importPartners({item(QStringLiteral(" Cave Dupont\t"))}, std::nullopt), 0);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("0 sponsor importé"));
    // Names are matched with their case: "cave dupont" is not "Cave Dupont", so both items are new
    // and the count is 2.
    EXPECT_EQ(engine().importPartners({item(QStringLiteral("Fromagerie")), item(QStringLiteral("cave dupont"))},
                                      std::nullopt),
              2);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("2 sponsors importés"));
    // Two items of one name in one file give one partner.
    EXPECT_EQ(engine().importPartners({item(QStringLiteral("Garage")), item(QStringLiteral("Garage "))}, std::nullopt),
              1);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("1 sponsor importé"));
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::program);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Cave Dupont"),
                           QStringLiteral("Fromagerie"),
                           QStringLiteral("cave dupont"),
                           QStringLiteral("Garage")}));
    // The partner already there keeps its role.
    EXPECT_EQ(engine().sponsors().front().role, Role::supplier);
}

TEST_F(Partners, ImportKeepsTheRoleOfTheFileUnlessOneIsChosen)
{
    SponsorTransfer::Item hidden = item(QStringLiteral("Donateur discret"), QStringLiteral("donor"));
    hidden.showsLogo = false;
    // A sponsor that also supplies has no role of its own. It is stored as a supplier with
    // alsoSponsor set, the same result as for the next item, which says so directly.
    SponsorTransfer::Item both = item(QStringLiteral("Traiteur"), QStringLiteral("sponsor"));
    both.alsoSupplier = true;
    SponsorTransfer::Item flagged = item(QStringLiteral("Primeur"), QStringLiteral("supplier"));
    flagged.alsoSponsor = true;
    const std::vector<SponsorTransfer::Item> items{
        hidden,
        both,
        flagged,
        item(QStringLiteral("Banque"), QStringLiteral("sponsor")),
        item(QStringLiteral("Inconnu"), QStringLiteral("partner")),
        item(QStringLiteral("Sans rôle")),
    };
    struct Expected
    {
        Role role;
        bool alsoSponsor;
        bool showsLogo;
    };
    // One row for each item above, in the same order. The role "partner" is unknown and the last
    // item has none: both become donors. A logo is shown unless the item says otherwise, as the
    // first one does.
    const std::vector<Expected> fromFile{
        {Role::donor, false, false},
        {Role::supplier, true, true},
        {Role::supplier, true, true},
        {Role::sponsor, false, true},
        {Role::donor, false, true},
        {Role::donor, false, true},
    };
    ASSERT_EQ(engine().importPartners(items, std::nullopt), 6);
    std::vector<Sponsor> list = engine().sponsors();
    ASSERT_EQ(list.size(), fromFile.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].role, fromFile[i].role) << i;
        EXPECT_EQ(list[i].alsoSponsor, fromFile[i].alsoSponsor) << i;
        EXPECT_EQ(list[i].showsLogo, fromFile[i].showsLogo) << i;
        EXPECT_FALSE(list[i].logoMinutes) << i;
        // The list is a copy, so removing partners from the loto does not disturb the loop.
        // Emptying the loto matters for the second import: with the names still there, it would
        // merge them and return 0 instead of 6.
        engine().removeSponsor(list[i].id);
    }

    // A chosen role overrides the one in the file for every item, including those whose role is
    // missing or unknown.
    ASSERT_EQ(engine().importPartners(items, Role::supplier), 6);
    list = engine().sponsors();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].role, Role::supplier) << i;
    }
    // The chosen role replaces the role alone: the third item keeps its alsoSponsor flag.
    EXPECT_TRUE(list[2].alsoSponsor);
}

TEST_F(Partners, ARoundTripThroughTheFileKeepsNamesRolesAndFlags)
{
    const Sponsor banque = add(QStringLiteral(" Banque Rivière "), Role::sponsor, true);
    const Sponsor primeur = add(QStringLiteral("Primeur"), Role::supplier);
    // Gives a supplier with alsoSponsor set, so that the round trip covers a flag as well as the
    // plain roles.
    engine().setSponsorKind(primeur.id, Kind::sponsor);
    const Sponsor discret = add(QStringLiteral("Donateur discret"), Role::donor);
    engine().updateSponsor(discret.id, std::nullopt, false, std::nullopt);
    // The logo has to travel inside these bytes, since the import below is given nothing else.
    const QByteArray file = SponsorTransfer::exportFile(engine().sponsors(), *night, h.location());

    // A second, separate engine and loto, so that no partner of the first can be merged with what
    // the file brings.
    EngineHarness other;
    other.makeNight();
    other.engine().setPreparationLocked(false);
    ASSERT_EQ(other.engine().importPartners(SponsorTransfer::importFile(file), std::nullopt), 3);
    const std::vector<Sponsor> list = other.engine().sponsors();
    ASSERT_EQ(list.size(), 3u);
    // Adding kept the blanks around this name; after the way through the file it is trimmed.
    EXPECT_EQ(list[0].name, QStringLiteral("Banque Rivière"));
    EXPECT_EQ(list[0].role, Role::sponsor);
    EXPECT_TRUE(list[0].logo);
    // Import gives a partner a new id, so ids cannot be used to match partners between lotos.
    EXPECT_NE(list[0].id, banque.id);
    EXPECT_EQ(list[1].role, Role::supplier);
    EXPECT_TRUE(list[1].alsoSponsor);
    EXPECT_EQ(list[2].role, Role::donor);
    EXPECT_FALSE(list[2].showsLogo);
}

TEST_F(Partners, ImportStoresLogosAgainAsThumbnails)
{
    const Sponsor withLogo = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    const Sponsor without = add(QStringLiteral("Garage"), Role::donor);
    const QByteArray photo = encoded(filledImage(QSize(2000, 1000), Qt::blue), "JPG");
    // The items cover what can meet a logo: a partner with or without one, a new partner, an
    // unusable image and a missing name. A missing name is accepted as long as there is a usable
    // logo; with neither, the item is skipped.
    const std::vector<SponsorTransfer::Item> items{
        item(QStringLiteral("Cave Dupont"), std::nullopt, {}, photo), // has one: the new file goes again
        item(QStringLiteral("Garage"), std::nullopt, {}, photo),      // had none: takes it
        item(QStringLiteral("Fleuriste"), std::nullopt, {}, photo),
        item(QStringLiteral("Imprimerie"), std::nullopt, {}, QByteArray("pas une image")), // added without logo
        item(QString(), std::nullopt, {}, photo),                                          // a nameless donor
        item(QStringLiteral(" "), std::nullopt, {}, QByteArray("pas une image")),          // skipped
    };
    // Three are new: Fleuriste, Imprimerie and the nameless one. The first two items meet partners
    // already there and are not counted, even though Garage gains a logo. With the 2 partners from
    // before, that makes 5.
    EXPECT_EQ(engine().importPartners(items, std::nullopt), 3);
    const std::vector<Sponsor> list = engine().sponsors();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].logo, withLogo.logo);
    ASSERT_TRUE(list[1].logo && list[2].logo && list[4].logo);
    EXPECT_FALSE(list[3].logo);
    EXPECT_EQ(list[4].name, QString());
    EXPECT_EQ(list[4].role, Role::donor);
    // Four files for the four partners with a logo: the picture brought for Cave Dupont, which
    // keeps its own, must not stay behind.
    EXPECT_EQ(logoFiles().size(), 4);
    const QImage thumbnail(folder() + u'/' + *list[2].logo);
    // From 2000 by 1000 down to 1000 by 500, by the same limit of 1000 pixels as for a single
    // logo.
    EXPECT_EQ(thumbnail.size(), QSize(1000, 500));
    EXPECT_TRUE(list[2].logo->endsWith(QStringLiteral(".png")));
    EXPECT_EQ(without.id, list[1].id);
}

TEST_F(Partners, ImportGivesUnnamedProductsThePartnersName)
{
    InventoryProduct* cider = product(QStringLiteral("Cidre"), QString());
    InventoryProduct* blanks = product(QStringLiteral("Terrine"), QStringLiteral(" \t"));
    // Same label as the first product, but with a donor already: a given name is not overwritten.
    InventoryProduct* named = product(QStringLiteral("Cidre"), QStringLiteral("Verger Martin"));
    InventoryProduct* unlisted = product(QStringLiteral("Jambon"), QString());
    add(QStringLiteral("Cave Dupont"), Role::donor);
    // The items are taken in order and the first to name a product without donor gets it. Cave
    // Dupont takes the terrine, so Fromagerie finds it given and takes the cider, and Garage is
    // left with nothing.
    const std::vector<SponsorTransfer::Item> items{
        item(QStringLiteral(" Cave Dupont "), std::nullopt, {QStringLiteral("Terrine")}),
        item(QStringLiteral("Fromagerie"), std::nullopt, {QStringLiteral("Cidre"), QStringLiteral("Terrine")}),
        item(QStringLiteral("Garage"), std::nullopt, {QStringLiteral("Cidre")}),
    };
    engine().importPartners(items, std::nullopt);
    // A donor of blanks counts as none. Cave Dupont was already in the list, so its item adds no
    // partner, but its products are still matched, and the name is written trimmed.
    EXPECT_EQ(blanks->donor(), QStringLiteral("Cave Dupont"));
    EXPECT_EQ(cider->donor(), QStringLiteral("Fromagerie"));
    EXPECT_EQ(named->donor(), QStringLiteral("Verger Martin"));
    EXPECT_EQ(unlisted->donor(), QString());
}

TEST_F(Partners, RenameAndRemoveOneOfTwoPartnersOfTheSameName)
{
    const Sponsor first = add(QStringLiteral("Boucherie Roux"), Role::donor, true);
    const Sponsor second = add(QStringLiteral("Boucherie Roux\t"), Role::donor);
    // The blank in front does not matter: products and partners are matched on trimmed names, as
    // are the two partners with each other.
    InventoryProduct* colis = product(QStringLiteral("Colis de viande"), QStringLiteral(" Boucherie Roux"));
    InventoryProduct* other = product(QStringLiteral("Bouquet"), QStringLiteral("Fleuriste"));

    // Either of the two may have given the products: renaming one leaves them as they are.
    engine().renameSponsor(first.id, QStringLiteral("Roux Traiteur"));
    EXPECT_EQ(colis->donor(), QStringLiteral(" Boucherie Roux"));
    // Back to two partners of one name, so that the removal below meets the same doubt about who
    // gave the product.
    engine().renameSponsor(first.id, QStringLiteral("Boucherie Roux"));

    // Removing one of them too; its logo goes.
    engine().removeSponsor(first.id);
    EXPECT_EQ(colis->donor(), QStringLiteral(" Boucherie Roux"));
    EXPECT_TRUE(logoFiles().isEmpty());

    // The one left is the only one of that name: the products follow it, trimmed.
    engine().renameSponsor(second.id, QStringLiteral("  Roux & Fils "));
    EXPECT_EQ(colis->donor(), QStringLiteral("Roux & Fils"));
    // The partner keeps its new name as typed, blanks included, unlike the donor written to its
    // products.
    EXPECT_EQ(names(), QStringList{QStringLiteral("  Roux & Fils ")});
    EXPECT_EQ(other->donor(), QStringLiteral("Fleuriste"));
}

TEST_F(Partners, RemovingThePartnerEmptiesTheDonorOfItsProductsButKeepsThePrizes)
{
    const Sponsor cave = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    // The trailing blank must not keep this product from being recognised as the partner's.
    InventoryProduct* wine = product(QStringLiteral("Vin"), QStringLiteral("Cave Dupont "));
    Prize* prize = h.context().make<Prize>(
        QStringLiteral("Carton de vin"), QString(), QStringLiteral("Cave Dupont"), std::nullopt, 1);
    night->sortedGames().front()->sortedTargets().front()->appendPrize(prize);
    engine().removeSponsor(cave.id);
    EXPECT_TRUE(engine().sponsors().empty());
    EXPECT_TRUE(logoFiles().isEmpty());
    EXPECT_EQ(wine->donor(), QString());
    // A prize holds its donor as text of its own, so it goes on naming the partner after the
    // removal.
    EXPECT_EQ(prize->donor(), QStringLiteral("Cave Dupont"));
    // The product itself stays in the loto; it has merely lost its donor.
    EXPECT_EQ(night->products().size(), 1u);
}

// A hand-edited list whose partners' logos name the list itself and its kept-aside copy: removing them never
// deletes the list just written, nor the copy; every other partner of the loto stays.
TEST_F(Partners, RemovingAPartnerWhoseLogoNamesTheListKeepsTheList)
{
    QFile list(folder() + QStringLiteral("/sponsors.json"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(R"([{"name":"Cave","logo":"sponsors.json"},{"name":"Garage","logo":"sponsors.json.unreadable"},)"
               R"({"name":"Ferme"}])");
    // Closed before the engine reads the folder, so that the whole list is on disk.
    list.close();
    QFile aside(folder() + QStringLiteral("/sponsors.json.unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::WriteOnly));
    aside.write("kept aside");
    aside.close();

    for (const QString& name : {QStringLiteral("Cave"), QStringLiteral("Garage")}) {
        // Read again in each round, since the entries were written without an id: the partner is
        // found by name, and the id from this very reading is the one handed to the removal.
        const std::vector<Sponsor> partners = engine().sponsors();
        const auto found =
            std::find_if(partners.begin(), partners.end(), [&](const Sponsor& s) { return s.name == name; });
        ASSERT_NE(found, partners.end());
        // A logo that names one of these two files is read as no logo at all, so the removal has
        // no file to delete.
        EXPECT_FALSE(found->logo);
        engine().removeSponsor(found->id);
    }
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ferme")});
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/sponsors.json")));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "kept aside");
}

// A partner list of many partners is one list write and one save, like the product list.
TEST_F(Partners, ImportingAHundredPartnersSavesOnce)
{
    std::vector<SponsorTransfer::Item> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(item(QStringLiteral("Partenaire %1").arg(i), QStringLiteral("donor")));
    }
    const qint64 revision = engine().revision();
    EXPECT_EQ(engine().importPartners(items, std::nullopt), 100);
    // One save for the whole import raises the revision by 1; a save for each partner would raise
    // it by 100.
    EXPECT_EQ(engine().revision(), revision + 1);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("100 sponsors importés"));
    EXPECT_EQ(engine().sponsors().size(), 100u);
}

TEST_F(Partners, RenamingANamelessPartnerChangesNoProduct)
{
    const Sponsor nameless = add(QString(), Role::donor);
    // An empty donor equals the empty name of the partner, but it means that no donor is known.
    // Matching the two would hand every product without donor to the renamed partner.
    InventoryProduct* unnamed = product(QStringLiteral("Cidre"), QString());
    engine().renameSponsor(nameless.id, QStringLiteral("Cave Dupont"));
    EXPECT_EQ(unnamed->donor(), QString());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Cave Dupont")});
}

TEST_F(PartnersOnDisk, ProductsRenamedWithTheirPartnerAreSaved)
{
    const Sponsor cave = add(QStringLiteral("Cave Dupont"), Role::donor);
    // Added to the model without a save, so it is the rename that has to save the product along
    // with the partner list.
    product(QStringLiteral("Vin"), QStringLiteral("Cave Dupont"));
    engine().renameSponsor(cave.id, QStringLiteral("Caves Dupont"));
    h.restart();
    ASSERT_EQ(h.engine().night()->products().size(), 1u);
    EXPECT_EQ(h.engine().night()->products().front()->donor(), QStringLiteral("Caves Dupont"));
    EXPECT_EQ(h.engine().sponsors().front().name, QStringLiteral("Caves Dupont"));
}

TEST_F(Partners, ChoosingAKindStoresItsRole)
{
    const Sponsor donor = add(QStringLiteral("Cave Dupont"), Role::donor);
    const Sponsor banque = add(QStringLiteral("Banque"), Role::sponsor);
    // Hidden first, to show below that a change of kind leaves showsLogo as it is.
    engine().updateSponsor(donor.id, std::nullopt, false, std::nullopt);
    engine().setSponsorKind(donor.id, Kind::sponsor);
    // The kind is derived from two fields. Choosing sponsor for a donor stores the role supplier
    // with alsoSponsor set, and choosing donor afterwards clears that flag again.
    EXPECT_EQ(stored(donor.id).role, Role::supplier);
    EXPECT_TRUE(stored(donor.id).alsoSponsor);
    EXPECT_FALSE(stored(donor.id).showsLogo);
    engine().setSponsorKind(donor.id, Kind::donor);
    EXPECT_EQ(stored(donor.id).role, Role::donor);
    EXPECT_FALSE(stored(donor.id).alsoSponsor);

    // The kind it already has: nothing is stored, even once preparation is over.
    engine().setPreparationLocked(true);
    const qint64 revision = engine().revision();
    EXPECT_NO_THROW(engine().setSponsorKind(donor.id, Kind::donor));
    // A partner of role sponsor is already of kind sponsor: it is not turned into a supplier.
    EXPECT_NO_THROW(engine().setSponsorKind(banque.id, Kind::sponsor));
    EXPECT_EQ(engine().revision(), revision);
    EXPECT_EQ(stored(banque.id).role, Role::sponsor);
    // A real change, unlike the two calls above, and therefore refused while the lock is on.
    EXPECT_THROW(engine().setSponsorKind(banque.id, Kind::donor), LotoError);
}

TEST_F(Partners, LogoMinutesAreKeptWithinOneToTwentyAndJournalised)
{
    const Sponsor banque = add(QStringLiteral(" Banque Rivière"), Role::sponsor);
    const Sponsor nameless = add(QString(), Role::sponsor);
    night->setLogoMinimumMinutes(5);
    // Each case starts from what the one before stored, so their order matters. The second 5 finds
    // 5 already there and logs nothing, 0 is raised to 1, and 25 is lowered to 20. The journal at
    // the end names the 20 that was stored, not the 25 that was asked for.
    struct Case
    {
        qint64 minutes;
        qint64 stored;
        bool journalised;
    };
    // The loto's default is 5, but the partner has no minutes of its own yet: 5 is stored and journalised.
    for (const Case& c : {Case{5, 5, true}, Case{5, 5, false}, Case{0, 1, true}, Case{25, 20, true}}) {
        const qint64 logged = night->logCounter();
        engine().setSponsorLogoMinutes(c.minutes, banque.id);
        EXPECT_EQ(stored(banque.id).logoMinutes, c.stored) << c.minutes;
        EXPECT_EQ(night->logCounter(), logged + (c.journalised ? 1 : 0)) << c.minutes;
    }
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Sponsor Banque Rivière : durée minimum d’affichage du logo 20 min"));
    EXPECT_EQ(night->sortedLog().back()->kind(), LogEventKind::settings);
    // A partner without a name still gets a readable line, with a fixed wording in place of the
    // name.
    engine().setSponsorLogoMinutes(7, nameless.id);
    EXPECT_EQ(lastJournalLine(), QStringLiteral("Sponsor sans nom : durée minimum d’affichage du logo 7 min"));
}

TEST_F(Partners, TheHallShowsSponsorsThenDonorsWithANameAndALogo)
{
    const Sponsor donor = add(QStringLiteral("Cave Dupont"), Role::donor, true);
    add(QStringLiteral("Banque sans logo"), Role::sponsor);
    const Sponsor traiteur = add(QStringLiteral("Traiteur"), Role::supplier, true);
    // Turns a supplier into one that is also a sponsor, which puts it among the sponsors in the
    // hall.
    engine().setSponsorKind(traiteur.id, Kind::sponsor);
    add(QStringLiteral("Primeur"), Role::supplier, true);
    const Sponsor hidden = add(QStringLiteral("Donateur discret"), Role::donor, true);
    engine().updateSponsor(hidden.id, std::nullopt, false, std::nullopt);
    add(QStringLiteral(" \t"), Role::sponsor, true);
    const Sponsor banque = add(QStringLiteral("Banque Rivière"), Role::sponsor, true);

    // Of eight partners three remain... Traiteur and Banque Rivière come first, in the order they
    // were added, then Cave Dupont, although it was added before both. The others lack a logo, are
    // plain suppliers, are hidden or have a name of blanks.
    const std::vector<Sponsor> shown = engine().sponsorsForDisplay(*night);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].id, traiteur.id);
    EXPECT_EQ(shown[1].id, banque.id);
    EXPECT_EQ(shown[2].id, donor.id);
    QStringList urls;
    for (const Sponsor& sponsor : shown) {
        urls << folder() + u'/' + *sponsor.logo;
    }
    // Same partners in the same order, as full paths into the partner folder.
    EXPECT_EQ(engine().sponsorLogoURLs(), urls);

    // This one switch empties both the partners for display and their logo paths, whatever the
    // partners' own flags say.
    night->setShowSponsorsPublicly(false);
    EXPECT_TRUE(engine().sponsorsForDisplay(*night).empty());
    EXPECT_TRUE(engine().sponsorLogoURLs().isEmpty());
}

TEST(PartnersThanks, TheTitleNamesWhoIsShown)
{
    const Sponsor donor{.role = Role::donor};
    const Sponsor supplier{.role = Role::supplier};
    // Thanked as a sponsor and not as a supplier: a plain supplier alone gives an empty title,
    // just as an empty list does.
    const Sponsor alsoSponsor{.role = Role::supplier, .alsoSponsor = true};
    const Sponsor sponsor{.role = Role::sponsor};
    const std::vector<std::pair<std::vector<Sponsor>, QString>> cases{
        {{donor}, QStringLiteral("Merci à nos donateurs")},
        {{donor, alsoSponsor}, QStringLiteral("Merci à nos donateurs et nos sponsors")},
        {{sponsor}, QStringLiteral("Merci à nos sponsors")},
        {{supplier}, QString()},
        {{}, QString()},
    };
    for (const auto& [shown, title] : cases) {
        // Called on the class, with no engine or loto: the title depends on nothing but the
        // partners passed in.
        EXPECT_EQ(GameNightController::thanksTitle(shown), title) << title.toStdString();
    }
}

TEST_F(Partners, AListThatCannotBeStoredChangesNoProductAndJournalsNothing)
{
    InventoryProduct* cider = product(QStringLiteral("Cidre"), QString());
    const QString path = folder();
    // The folder has to go first, as a file cannot take the name of an existing folder.
    QDir(path).removeRecursively();
    QFile blocker(path); // a file where the partner folder should be
    // Opening for writing creates the file. With a plain file at this path nothing can be created
    // beneath it, so storing the list fails without any change to access rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const qint64 revision = engine().revision();
    const qint64 logged = night->logCounter();

    // The item names a product without donor, which a successful import would fill in. It must
    // stay empty: products and journal are touched only after the list has been stored, so a
    // failed write leaves nothing half done.
    EXPECT_THROW(engine().importPartners({item(QStringLiteral("Cave Dupont"), std::nullopt, {QStringLiteral("Cidre")})},
                                         std::nullopt),
                 FileWriteError);
    EXPECT_EQ(cider->donor(), QString());
    EXPECT_EQ(night->logCounter(), logged);
    EXPECT_EQ(engine().revision(), revision);
}
