/*
 * Pins down the texts behind the program and preparation fingerprints, their digests, and the
 * settings keys and records built on them. The tests change one property of a fixture loto or its
 * partners at a time and look at which fingerprint moves. Records are then written to private
 * settings to see when printing is offered: a preparation record decides if there is one,
 * otherwise the printed records do. Expected texts are spelled out in full, so a change of format
 * shows up here.
 */
#include "documents/PrintRecords.h"

#include "model/Claim.h"
#include "model/GameNight.h"
#include "model/InventoryProduct.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/Sponsor.h"
#include "model/Store.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include "StyledLines.h"

namespace
{
using Role = Sponsor::Role;

// A quarter of a second past the hour: the fraction must survive the store.
const QDateTime lotoDate = QDateTime(QDate(2026, 4, 18), QTime(20, 30), Qt::UTC).addMSecs(250);

// A mix of roles and of blanks around names, to show who enters the preparation text and how names
// are trimmed. Each call makes new ids, and suppliers' ids are part of that text, so two calls
// give lists with different fingerprints.
std::vector<Sponsor> partners()
{
    return {
        {.id = QUuid::createUuid(),
         .name = utf8("\u00A0Cave Martin\t"),
         .logo = utf8("cave.png"),
         .role = Role::supplier},
        {.id = QUuid::createUuid(), .name = utf8("Donateur"), .logo = utf8("d.png"), .role = Role::donor},
        {.id = QUuid::createUuid(), .name = utf8("Banque"), .logo = utf8("b.png"), .role = Role::sponsor},
        {.id = QUuid::createUuid(), .name = utf8("Traiteur"), .role = Role::supplier, .alsoSponsor = true},
        {.id = QUuid::createUuid(), .name = utf8("Primeur\n"), .role = Role::supplier},
    };
}
} // namespace

// Members are built in declaration order, and each relies on those before it: the context needs
// the clock, the fixture loto needs the context, and the settings reference needs its owner. Keep
// that order when adding one.
class PrintRecordsTest : public ::testing::Test
{
protected:
    PrintRecordsTest() { f.night->setDate(lotoDate); }

    GameNight& night() { return *f.night; }
    QString program() { return PrintRecords::programFingerprint(night()); }
    // Reads the current partner list, so a test edits `list` and calls this again to see the
    // effect.
    QString preparation() { return PrintRecords::preparationFingerprint(night(), list); }

    FixedClock clock;
    ObjectContext context{clock};
    FixtureLoto f = makeFixtureLoto(context);
    std::vector<Sponsor> list = partners();
    TestSettings test;
    QSettings& defaults = test.settings();
};

TEST_F(PrintRecordsTest, FingerprintTextsAreWrittenFieldByField)
{
    // The date is written in seconds since 1970: 18 April 2026 at 20:30 UTC is 1776544200, and the
    // extra 250 ms give ".25". An empty last field still keeps its bar, as after "2 Panier garni".
    EXPECT_EQ(PrintRecords::programFingerprintText(night()),
              utf8("Loto de printemps|Salle des fêtes|1776544200.25"
                   "\n1|1|0|oneLine|3 Bouteille de cidre|Cave Martin"
                   "\n2|1|0|twoLines|2 Panier garni|"));
    // Suppliers only, a supplier shown as sponsor among them; blanks trimmed, line breaks kept; ids upper case.
    const QString id0 = uuidText(list[0].id);
    // The expected text below uses the same uuidText(), so a change to lower case would pass
    // unseen without this check.
    EXPECT_EQ(id0, id0.toUpper());
    // Entries 0, 3 and 4 of the list remain; the donor and the plain sponsor are gone. The
    // no-break space and the tab around "Cave Martin" are trimmed, but the line break after
    // "Primeur" stays and splits its record over two lines. Product lines start with "P", and the
    // "L" lines repeat the program lines.
    EXPECT_EQ(PrintRecords::preparationFingerprintText(night(), list),
              id0 + utf8("|Cave Martin|cave.png\n") + uuidText(list[3].id) + utf8("|Traiteur|\n") +
                  uuidText(list[4].id) + utf8("|Primeur\n|") + utf8("\nP|") + uuidText(f.cider->id()) +
                  utf8("|Bouteille de cidre|6|4.5|Cave Martin\nP|") + uuidText(f.basket->id()) +
                  utf8("|Panier garni|2|25.0|") + utf8("\nL|1|1|0|oneLine|3 Bouteille de cidre|Cave Martin") +
                  utf8("\nL|2|1|0|twoLines|2 Panier garni|"));
}

TEST_F(PrintRecordsTest, DoublesAreShortestExactWithAFraction)
{
    // A whole number keeps ".0", 0.1 is not spelled out to its full binary value, and 1e21 is
    // written without an exponent. The bars on both sides make the match cover the whole field, so
    // "2.50" would not pass for "2.5".
    const std::pair<double, const char*> cases[] = {
        {3.0, "|3.0|"}, {2.5, "|2.5|"}, {0.75, "|0.75|"}, {0.1, "|0.1|"}, {1e21, "|1000000000000000000000.0|"}};
    for (const auto& [price, text] : cases) {
        f.cider->setUnitPrice(price);
        EXPECT_TRUE(PrintRecords::preparationFingerprintText(night(), {}).contains(utf8(text))) << text;
    }
}

TEST_F(PrintRecordsTest, WhatEachFingerprintCovers)
{
    const QString program0 = program();
    const QString preparation0 = preparation();
    // A SHA-256 digest has 32 bytes, hence 64 hexadecimal digits.
    EXPECT_EQ(program0.size(), 64);
    EXPECT_EQ(program0, program0.toLower());

    // A validated win leaves both unchanged.
    Claim* winner = context.make<Claim>(nullptr);
    winner->setStatus(ClaimStatus::validated);
    f.twoLines->appendClaim(winner);
    EXPECT_EQ(program(), program0);
    EXPECT_EQ(preparation(), preparation0);

    // Donors and sponsors do not count, nor blanks around a supplier's name; its new name does.
    list[1].name = utf8("Autre donateur");
    // Going from sponsor to donor changes nothing, as neither role makes a partner a supplier.
    list[2].role = Role::donor;
    list[0].name = utf8("  Cave Martin ");
    EXPECT_EQ(preparation(), preparation0);
    list[0].name = utf8("Cave Martine");
    EXPECT_NE(preparation(), preparation0);
    list = partners();

    f.cider->setUnitPrice(4.51);
    EXPECT_NE(preparation(), preparation0);
    // The unit price is written in the product lines, which the program text does not have.
    EXPECT_EQ(program(), program0);

    // The title is not part of the preparation.
    f.cider->setUnitPrice(4.5);
    night().setTitle(utf8("Loto d’automne"));
    EXPECT_NE(program(), program0);
}

TEST_F(PrintRecordsTest, AnEmptyPreparationIsTheDigestOfNothing)
{
    // A context of its own keeps this loto apart from the fixture's, which has products and a
    // program.
    ObjectContext other{clock};
    GameNight* empty = other.make<GameNight>(utf8("Vide"), QString(), lotoDate, false);
    other.insert(empty);
    EXPECT_EQ(PrintRecords::preparationFingerprintText(*empty, {}), QString());
    // An empty text is still hashed, so the fingerprint is a full digest and never an empty
    // string.
    EXPECT_EQ(PrintRecords::preparationFingerprint(*empty, {}),
              QString::fromLatin1(QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toHex()));
    // hexDigest() only spells bytes out, two lower-case digits each; the leading zeros show that
    // no byte is shortened.
    EXPECT_EQ(PrintRecords::hexDigest(QByteArray::fromHex("00ff0a")), utf8("00ff0a"));
}

TEST(PrintRecordsRestart, FingerprintsSurviveTheStore)
{
    FixedClock clock;
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("Falvane.store"));
    // Both fingerprints of the preparation must use this one list, because its random ids are part
    // of the text.
    const std::vector<Sponsor> list = partners();
    QString program;
    QString preparation;
    QUuid id;
    {
        // The block ends the first store before the file is opened again, so the second reads from
        // disk. The fixture's pointers belong to that store's context; only strings and the id
        // leave the block.
        std::unique_ptr<Store> store = Store::openFile(path, clock);
        FixtureLoto f = makeFixtureLoto(store->context());
        f.night->setDate(lotoDate);
        // 0.1 has no exact binary form, so a store that rounded the price would change the
        // preparation fingerprint.
        f.cider->setUnitPrice(0.1);
        store->save();
        program = PrintRecords::programFingerprint(*f.night);
        preparation = PrintRecords::preparationFingerprint(*f.night, list);
        id = f.night->id();
    }
    std::unique_ptr<Store> reopened = Store::openFile(path, clock);
    const std::vector<GameNight*> nights =
        reopened->context().fetch<GameNight>([&](const GameNight& n) { return n.id() == id; });
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(nights.size(), 1u);
    EXPECT_EQ(PrintRecords::programFingerprint(*nights.front()), program);
    EXPECT_EQ(PrintRecords::preparationFingerprint(*nights.front(), list), preparation);
}

TEST_F(PrintRecordsTest, KeysNameTheLotoInUpperCase)
{
    const QString id = uuidText(night().id());
    // The ending is "vouchers", not the enumerator's name; the table below shows the same word for
    // the raw text of that kind.
    EXPECT_EQ(PrintRecords::printedKey(ExportKind::prizeVouchers, night()), utf8("printed.") + id + utf8(".vouchers"));
    EXPECT_EQ(PrintRecords::printedKey(ExportKind::programSheet, night()),
              utf8("printed.") + id + utf8(".programSheet"));
    EXPECT_EQ(PrintRecords::preparedKey(night()), utf8("prepared.") + id);
    const std::pair<ExportKind, const char*> words[] = {{ExportKind::summary, "summary"},
                                                        {ExportKind::json, "json"},
                                                        {ExportKind::log, "log"},
                                                        {ExportKind::prizeVouchers, "vouchers"},
                                                        {ExportKind::labels, "labels"},
                                                        {ExportKind::programSheet, "programSheet"},
                                                        {ExportKind::sponsorAttestations, "sponsorAttestations"}};
    for (const auto& [kind, word] : words) {
        EXPECT_EQ(rawText(kind), utf8(word));
    }
}

TEST_F(PrintRecordsTest, PrintedRecordsTellWhatIsOutdated)
{
    using Kinds = std::vector<ExportKind>;
    // With no record at all, the three printables count as outdated, in this order.
    EXPECT_EQ(PrintRecords::outdatedPrintables(night(), defaults),
              (Kinds{ExportKind::prizeVouchers, ExportKind::labels, ExportKind::programSheet}));
    EXPECT_TRUE(PrintRecords::shouldOfferPrintables(night(), list, defaults));

    // A printed record is the program fingerprint at the time of printing, kept under the key of
    // its kind and loto.
    for (ExportKind kind : printables) {
        defaults.setValue(PrintRecords::printedKey(kind, night()), program());
    }
    EXPECT_TRUE(PrintRecords::outdatedPrintables(night(), defaults).empty());
    EXPECT_TRUE(PrintRecords::isPrinted(ExportKind::labels, night(), defaults));
    EXPECT_FALSE(PrintRecords::isPrinted(ExportKind::summary, night(), defaults));
    EXPECT_FALSE(PrintRecords::shouldOfferPrintables(night(), list, defaults));

    // One missing record is enough to bring the offer back, and only that kind is listed.
    defaults.remove(PrintRecords::printedKey(ExportKind::labels, night()));
    EXPECT_EQ(PrintRecords::outdatedPrintables(night(), defaults), Kinds{ExportKind::labels});
    EXPECT_TRUE(PrintRecords::shouldOfferPrintables(night(), list, defaults));

    // A record of another form, or of the program before a change, is outdated.
    defaults.setValue(PrintRecords::printedKey(ExportKind::labels, night()), program().toUpper());
    EXPECT_FALSE(PrintRecords::isPrinted(ExportKind::labels, night(), defaults));
    defaults.setValue(PrintRecords::printedKey(ExportKind::labels, night()), program());
    // The label appears in the program lines, so this one change outdates all three records
    // together.
    f.basket->setLabel(utf8("Panier gourmand"));
    EXPECT_EQ(PrintRecords::outdatedPrintables(night(), defaults).size(), 3u);
}

TEST_F(PrintRecordsTest, ThePreparationIsRecordedOnceAndThenDecides)
{
    PrintRecords::markPrepared(night(), list, defaults);
    // Taken before the quantity changes, to compare with what the settings hold later.
    const QString first = preparation();
    EXPECT_EQ(defaults.value(PrintRecords::preparedKey(night())).toString(), first);
    // With a record of the preparation, the printed records no longer decide.
    EXPECT_FALSE(PrintRecords::shouldOfferPrintables(night(), list, defaults));

    // From 6 to 7 bottles: the product line changes, and with it the current preparation
    // fingerprint.
    f.cider->setQuantity(7);
    PrintRecords::markPrepared(night(), list, defaults);
    // The second call leaves the existing record alone. It still describes 6 bottles and no longer
    // matches the loto, which is why the offer returns below.
    EXPECT_EQ(defaults.value(PrintRecords::preparedKey(night())).toString(), first);
    EXPECT_TRUE(PrintRecords::shouldOfferPrintables(night(), list, defaults));
}
