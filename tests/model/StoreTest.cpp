/*
 * Tests the store that keeps lotos in an SQLite file. Most tests build a fixture loto in one
 * context, save it, then look at the result from outside: a second Store on the same path reads it
 * as records, a raw SQLite connection as rows. Two contexts hold distinct objects, so the helpers
 * match records by id and compare links as ids. Tests of loading and freeing depend on the event
 * loop: pointers to records deleted or let go are usable only until processEvents() runs. The last
 * two tests kill a child process that saves in a loop, then compare the file with what it printed.
 */
#include "model/Store.h"

#include "model/Claim.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LiveNightList.h"
#include "model/LogEntry.h"
#include "model/NightHold.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/StoreError.h"
#include "model/Target.h"
#include "model/Text.h"
#include "support/FixedClock.h"
#include "support/FixtureLoto.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <thread>
#include <typeinfo>

namespace
{
// Sorting the ids makes two collections equal when they hold the same records, whatever order each
// context returns them in. A record listed twice still shows, since duplicates are kept. The
// pointers must not be null.
QStringList idsOf(const auto& records)
{
    QStringList ids;
    for (const Record* record : records) {
        ids.append(uuidText(record->id()));
    }
    ids.sort();
    return ids;
}

// A link that is not set becomes a null string, so two unset links compare equal and an unset one
// differs from a link to a record.
QString idOf(const Record* record)
{
    return record ? uuidText(record->id()) : QString();
}

// Searches all records of the type for the id. Null means either that no record has it or that
// several do, because ids are not kept unique; a test that expects duplicates has to fetch them
// itself.
template <class T> T* withId(const ObjectContext& context, const QUuid& id)
{
    const auto found = context.fetch<T>([&](const T& record) { return record.id() == id; });
    return found.size() == 1 ? found.front() : nullptr;
}

// Calls each getter on both records through std::invoke, so pointers to member functions can be
// passed as they are. The comma fold runs from left to right, which makes the printed number the
// getter's place in the caller's list, counted from 0: for a GameNight, "field 3" is the date.
template <class T, class... Getters> void expectSameFields(const T& a, const T& b, Getters... getters)
{
    int field = 0;
    const auto expectSame = [&](auto getter) {
        EXPECT_EQ(std::invoke(getter, a), std::invoke(getter, b)) << typeid(T).name() << " field " << field;
        ++field;
    };
    (expectSame(getters), ...);
}

// Plain fields go through the getter list, links through ids, since the pointers of two contexts
// differ even when the file kept everything. A field added to the record is checked only once its
// getter is added here, and it should also get a value other than its default in fillEveryField().
void expectAlike(const GameNight& a, const GameNight& b)
{
    using N = GameNight;
    expectSameFields(a,
                     b,
                     &N::id,
                     &N::title,
                     &N::venue,
                     &N::date,
                     &N::singleWinnerLegacy,
                     &N::publicThemeRaw,
                     &N::voiceEnabled,
                     &N::soundEnabled,
                     &N::volume,
                     &N::numbersPerLine,
                     &N::linesPerCard,
                     &N::publicScreenName,
                     &N::createdAt,
                     &N::statusRaw,
                     &N::inIntermission,
                     &N::imported,
                     &N::logCounter,
                     &N::currentGameID,
                     &N::autoDrawInterval,
                     &N::showGridPublicly,
                     &N::maleVoice,
                     &N::showRecentNumbersPublicly,
                     &N::showPrizesPublicly,
                     &N::showGameLabelPublicly,
                     &N::showSponsorsPublicly,
                     &N::participantCount,
                     &N::bowlRefills,
                     &N::intermissionMinimumMinutes,
                     &N::logoMinimumMinutes,
                     &N::welcomeOver,
                     &N::rehearsalLogStart,
                     &N::finalized,
                     &N::lotInstructions,
                     &N::lotInstructionsReserve,
                     &N::lotAssistantPassed,
                     &N::lotAssistantPassCount,
                     &N::voucherQRCode,
                     &N::playerCode);
    EXPECT_EQ(idsOf(a.games()), idsOf(b.games()));
    EXPECT_EQ(idsOf(a.parts()), idsOf(b.parts()));
    EXPECT_EQ(idsOf(a.log()), idsOf(b.log()));
    EXPECT_EQ(idsOf(a.products()), idsOf(b.products()));
}

// The part is checked from both sides, its loto above and its games below, so a link restored in
// one direction only is noticed.
void expectAlike(const GamePart& a, const GamePart& b)
{
    expectSameFields(a, b, &GamePart::id, &GamePart::number, &GamePart::order, &GamePart::createdAt);
    EXPECT_EQ(idOf(a.night()), idOf(b.night()));
    EXPECT_EQ(idsOf(a.games()), idsOf(b.games()));
}

// A game has two parents, the loto and the part. Either may be unset, and idOf() then gives equal
// null strings on both sides.
void expectAlike(const Game& a, const Game& b)
{
    expectSameFields(a,
                     b,
                     &Game::id,
                     &Game::number,
                     &Game::statusRaw,
                     &Game::formatRaw,
                     &Game::order,
                     &Game::createdAt,
                     &Game::startedAt,
                     &Game::finishedAt);
    EXPECT_EQ(idOf(a.night()), idOf(b.night()));
    EXPECT_EQ(idOf(a.part()), idOf(b.part()));
    EXPECT_EQ(idsOf(a.targets()), idsOf(b.targets()));
    EXPECT_EQ(idsOf(a.draws()), idsOf(b.draws()));
}

void expectAlike(const Target& a, const Target& b)
{
    expectSameFields(a, b, &Target::id, &Target::kindRaw, &Target::order, &Target::statusRaw, &Target::closedAt);
    EXPECT_EQ(idOf(a.game()), idOf(b.game()));
    EXPECT_EQ(idsOf(a.prizes()), idsOf(b.prizes()));
    EXPECT_EQ(idsOf(a.claims()), idsOf(b.claims()));
}

void expectAlike(const Prize& a, const Prize& b)
{
    expectSameFields(a, b, &Prize::id, &Prize::title, &Prize::details, &Prize::donor, &Prize::imageName, &Prize::order);
    EXPECT_EQ(idOf(a.target()), idOf(b.target()));
    EXPECT_EQ(idsOf(a.items()), idsOf(b.items()));
}

void expectAlike(const Draw& a, const Draw& b)
{
    expectSameFields(
        a, b, &Draw::id, &Draw::value, &Draw::timestamp, &Draw::sequence, &Draw::cancelled, &Draw::cancelledAt);
    EXPECT_EQ(idOf(a.game()), idOf(b.game()));
}

// The trigger draw is kept as plain values, an id and a number, so it is compared among the fields
// and not as a link.
void expectAlike(const Claim& a, const Claim& b)
{
    expectSameFields(a,
                     b,
                     &Claim::id,
                     &Claim::statusRaw,
                     &Claim::name,
                     &Claim::table,
                     &Claim::cardNumber,
                     &Claim::numbersInput,
                     &Claim::declaredNumbers,
                     &Claim::rejectionReason,
                     &Claim::timestamp,
                     &Claim::decidedAt,
                     &Claim::triggerDrawID,
                     &Claim::triggerDrawValue,
                     &Claim::validatedAnyway);
    EXPECT_EQ(idOf(a.target()), idOf(b.target()));
}

// The game of an entry is likewise a number and an id held by value; the loto is the only link to
// follow.
void expectAlike(const LogEntry& a, const LogEntry& b)
{
    expectSameFields(a,
                     b,
                     &LogEntry::id,
                     &LogEntry::timestamp,
                     &LogEntry::sequence,
                     &LogEntry::kindRaw,
                     &LogEntry::label,
                     &LogEntry::gameNumber,
                     &LogEntry::gameID);
    EXPECT_EQ(idOf(a.night()), idOf(b.night()));
}

void expectAlike(const InventoryProduct& a, const InventoryProduct& b)
{
    using P = InventoryProduct;
    expectSameFields(a, b, &P::id, &P::label, &P::quantity, &P::unitPrice, &P::donor, &P::createdAt);
    EXPECT_EQ(idOf(a.night()), idOf(b.night()));
    EXPECT_EQ(idsOf(a.items()), idsOf(b.items()));
}

// An item joins a prize to a product, so both links are compared: losing either would leave the
// item's own two fields intact.
void expectAlike(const PrizeItem& a, const PrizeItem& b)
{
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(a.quantity(), b.quantity());
    EXPECT_EQ(idOf(a.prize()), idOf(b.prize()));
    EXPECT_EQ(idOf(a.product()), idOf(b.product()));
}

// Equal counts come first, so that records present only in the reopened context show too; the loop
// alone would miss them. The overload of expectAlike() is chosen by T. A failed ASSERT leaves this
// function only, and the calling test goes on with the next type.
template <class T> void expectEveryRecordAlike(const ObjectContext& original, const ObjectContext& reopened)
{
    const auto records = original.fetch<T>();
    ASSERT_EQ(reopened.fetch<T>().size(), records.size()) << typeid(T).name();
    for (const T* a : records) {
        const T* b = withId<T>(reopened, a->id());
        ASSERT_NE(b, nullptr) << typeid(T).name();
        expectAlike(*a, *b);
    }
}

// Gives every field of the fixture a value other than its default, so that a field lost or mixed up on
// the way through the file shows.
void fillEveryField(FixtureLoto& f, const QDateTime& t)
{
    GameNight* n = f.night;
    n->setDate(QDateTime::fromMSecsSinceEpoch(1776544200123, Qt::UTC)); // odd milliseconds
    n->setSingleWinnerLegacy(true);
    n->setPublicThemeRaw(QStringLiteral("light"));
    n->setVoiceEnabled(true);
    n->setSoundEnabled(true);
    // 0.35 has no exact binary form, so a value that passed through a shorter text or a narrower
    // type would come back different.
    n->setVolume(0.35);
    n->setNumbersPerLine(9);
    n->setLinesPerCard(4);
    n->setPublicScreenName(QStringLiteral("Projecteur « grande salle »"));
    n->setStatusRaw(QStringLiteral("closed"));
    n->setInIntermission(true);
    n->setLogCounter(4611686018427387904); // 2^62: beyond what a double holds exactly
    n->setAutoDrawInterval(17);
    n->setShowGridPublicly(true);
    n->setMaleVoice(true);
    n->setShowRecentNumbersPublicly(true);
    n->setShowPrizesPublicly(false);
    n->setShowGameLabelPublicly(false);
    n->setShowSponsorsPublicly(false);
    n->setParticipantCount(99999);
    n->setBowlRefills(true);
    n->setIntermissionMinimumMinutes(25);
    n->setLogoMinimumMinutes(7);
    n->setWelcomeOver(true);
    n->setRehearsalLogStart(2);
    n->setFinalized(true);
    n->setLotInstructions(QStringLiteral("Pas d’alcool\nLots équilibrés"));
    // The quotes and the backslash need escaping in the JSON text that holds the list, and the
    // empty last element must come back as an element: three strings, not two.
    n->setLotInstructionsReserve({QStringLiteral("« un »"), QStringLiteral("deux \"guillemets\" \\"), QString()});
    n->setLotAssistantPassed({QStringLiteral("9F86D081884C7D65")});
    n->setLotAssistantPassCount(3);
    n->setVoucherQRCode(false);
    n->setPlayerCode(QStringLiteral("K7Q2ZP"));

    f.part2->setNumber(5);
    f.classic->setStatusRaw(QStringLiteral("finished"));
    f.classic->setStartedAt(t);
    // One minute, one second and one millisecond after the start, so rounding to seconds would
    // show.
    f.classic->setFinishedAt(t.addMSecs(61001));
    f.oneLine->setStatusRaw(QStringLiteral("closed"));
    f.oneLine->setClosedAt(t.addMSecs(30007));
    f.oneLinePrize->setTitle(QStringLiteral("Titre"));
    // The zero character is inside the text. Code that took the text as a zero-terminated string
    // would stop after "Ligne " and lose the "2".
    f.oneLinePrize->setDetails(QStringLiteral("Ligne 1\nLigne ") + QChar(u'\0') + QStringLiteral("2"));
    f.oneLinePrize->setDonor(QStringLiteral("Mairie"));
    f.oneLinePrize->setImageName(QStringLiteral("lot 1.png"));
    // A negative order checks that the sign is kept.
    f.oneLinePrize->setOrder(-3);
    f.draws[1]->setCancelled(true);
    f.draws[1]->setCancelledAt(t.addMSecs(3));
    f.validated->setName(QStringLiteral("Zoé"));
    f.validated->setTable(QStringLiteral("T4"));
    f.validated->setCardNumber(QStringLiteral("0042"));
    f.validated->setNumbersInput(QStringLiteral("5 17 42"));
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. Read as a double,
    // as many JSON readers do, it would come back as 9007199254740992.
    f.validated->setDeclaredNumbers({5, 17, 42, 9007199254740993});
    f.validated->setDecidedAt(t.addMSecs(999));
    f.validated->setValidatedAnyway(true);
    f.rejected->setRejectionReason(QStringLiteral("Le 8 n’est pas sorti"));
    // The sum is 0.30000000000000004 as a double, not 0.3, so the price must be stored with its
    // full precision for the comparison to hold.
    f.cider->setUnitPrice(0.1 + 0.2);
}

// Opens the file beside the store, without the store's own checks. Read-only is the default, so a
// test that alters rows has to ask for write access. encodeName() gives the path in the form the
// file system expects.
SQLite::Database rawDatabase(const QString& path, int flags = SQLite::OPEN_READONLY)
{
    return SQLite::Database(QFile::encodeName(path).toStdString(), flags);
}

// The table name is pasted into the SQL because SQLite binds values, not identifiers; the callers
// pass names written in this file.
qint64 rowCount(SQLite::Database& database, const std::string& table)
{
    return database.execAndGet("SELECT count(*) FROM \"" + table + "\"").getInt64();
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that
// compares two readings must first check that there was something to read.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. The bytes reach the disk file when the local QFile closes on
// return. A failed ASSERT leaves this function only, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// Gives each test its own folder, clock and path, since the framework builds a new fixture object
// per test. The stores are local to the test bodies and so are destroyed before the clock and the
// folder.
class StoreTest : public ::testing::Test
{
protected:
    // Can be called while another store on the same path is still open; several tests rely on that
    // to read what the first one wrote. Failures arrive as StoreError.
    std::unique_ptr<Store> open() { return Store::openFile(path, clock); }

    FixedClock clock;
    TempFolder folder;
    // Initialised from the folder, so it must stay declared after it: members are built in the
    // order of their declaration.
    QString path = folder.filePath(QStringLiteral("Falvane.store"));
};

// Saves a loto with its fields filled in, then compares it type by type with what a second store
// reads from the file. The first store stays open, as its records are the expected values.
TEST_F(StoreTest, RoundTripKeepsEveryFieldAndLink)
{
    auto store = open();
    // The fixture holds plain pointers to records of this store's context, so they are usable only
    // as long as the store lives.
    FixtureLoto f = makeFixtureLoto(store->context());
    fillEveryField(f, clock.now());
    store->save();

    // A second opening reads the file that the first one wrote.
    auto reopened = open();
    const ObjectContext& a = store->context();
    const ObjectContext& b = reopened->context();
    expectEveryRecordAlike<GameNight>(a, b);
    expectEveryRecordAlike<GamePart>(a, b);
    expectEveryRecordAlike<Game>(a, b);
    expectEveryRecordAlike<Target>(a, b);
    expectEveryRecordAlike<Prize>(a, b);
    expectEveryRecordAlike<Draw>(a, b);
    expectEveryRecordAlike<Claim>(a, b);
    expectEveryRecordAlike<LogEntry>(a, b);
    expectEveryRecordAlike<InventoryProduct>(a, b);
    expectEveryRecordAlike<PrizeItem>(a, b);
    // Filling records from the file must not count as changing them, or each opening would end in
    // a needless save.
    EXPECT_FALSE(b.hasPendingChanges());

    // Instants keep their milliseconds exactly.
    EXPECT_EQ(withId<GameNight>(b, f.night->id())->date().toMSecsSinceEpoch(), 1776544200123);

    // Records read back are ordinary stored records: a change is an update, not an insertion.
    withId<GameNight>(b, f.night->id())->setTitle(QStringLiteral("Loto d’été"));
    EXPECT_EQ(reopened->context().pendingChanges().updated.size(), 1u);
    EXPECT_TRUE(reopened->context().pendingChanges().inserted.empty());
}

// Reads the columns with plain SQL, because a round trip alone would also pass if writing and
// reading shared the same wrong format. Changing a form checked here means that files already
// written no longer match.
TEST_F(StoreTest, StoredValuesHaveTheirDocumentedForm)
{
    auto store = open();
    FixtureLoto f = makeFixtureLoto(store->context());
    f.night->setLotInstructionsReserve({QStringLiteral("a"), QStringLiteral("é")});
    f.validated->setDeclaredNumbers({5, 17});
    store->save();

    // The store is still open; the journal mode lets this second connection read what was
    // committed.
    SQLite::Database raw = rawDatabase(path);
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 10000);

    // The fixture holds one loto, so the first row is the one wanted.
    SQLite::Statement night(raw,
                            "SELECT id, date, lotInstructionsReserve, publicScreenName, currentGameID FROM GameNight");
    ASSERT_TRUE(night.executeStep());
    EXPECT_EQ(night.getColumn(0).getString(), uuidText(f.night->id()).toStdString());
    EXPECT_EQ(night.getColumn(1).getInt64(), f.night->date().toMSecsSinceEpoch());
    // The list is one compact JSON text, without spaces and with "é" written as itself and not as
    // an escape.
    EXPECT_EQ(QString::fromStdString(night.getColumn(2).getString()), QStringLiteral("[\"a\",\"é\"]"));
    // The fixture gives no screen name, and an unset text is stored as NULL, which keeps it apart
    // from an empty one.
    EXPECT_TRUE(night.getColumn(3).isNull());
    EXPECT_EQ(night.getColumn(4).getString(), uuidText(f.classic->id()).toStdString());

    // The condition selects the claim that has a trigger draw, the validated one, whose numbers
    // were set above.
    EXPECT_EQ(raw.execAndGet("SELECT declaredNumbers FROM Claim WHERE triggerDrawValue IS NOT NULL").getString(),
              "[5,17]");
    // Links are held by the store key of the linked record, not by its id.
    SQLite::Statement links(raw, "SELECT count(*) FROM Game JOIN GameNight ON Game.night = GameNight.storeKey");
    ASSERT_TRUE(links.executeStep());
    // Both games find their loto through the key; a link stored as an id would join nothing and
    // give 0.
    EXPECT_EQ(links.getColumn(0).getInt(), 2);

    std::vector<std::string> columns;
    SQLite::Statement info(raw, "SELECT name FROM pragma_table_info('Game')");
    while (info.executeStep()) {
        columns.push_back(info.getColumn(0).getString());
    }
    // Comparing the vectors checks the order as well as the names: key, id, links, then values.
    // There is no column for targets or draws, as those links are not held in the game's row.
    EXPECT_EQ(columns,
              (std::vector<std::string>{"storeKey",
                                        "id",
                                        "night",
                                        "part",
                                        "number",
                                        "statusRaw",
                                        "formatRaw",
                                        "order",
                                        "createdAt",
                                        "startedAt",
                                        "finishedAt"}));
}

// Linking a new record to a stored one is enough to bring it into the store; no call to insert()
// is made.
TEST_F(StoreTest, DrawAppendedToAStoredGameReachesTheFileWithoutInsert)
{
    auto store = open();
    FixtureLoto f = makeFixtureLoto(store->context());
    store->save();

    // make() only creates the draw. It becomes pending when the game takes it below.
    Draw* draw = store->context().make<Draw>(63, 3);
    // Nothing keeps ids unique: a second record with the same id is another record.
    draw->setId(f.draws[0]->id());
    f.classic->appendDraw(draw);
    const auto pending = store->context().pendingChanges();
    // The draw is the only pending record. The game is not listed as updated, since its own row
    // has nothing that changes with a new draw.
    EXPECT_EQ(pending.inserted, std::vector<Record*>{draw});
    EXPECT_TRUE(pending.updated.empty());
    store->save();

    auto reopened = open();
    const Game* game = withId<Game>(reopened->context(), f.classic->id());
    ASSERT_NE(game, nullptr);
    // The three draws of the fixture and the one added here.
    ASSERT_EQ(game->draws().size(), 4u);
    // withId() returns null for an id held twice, so the two draws are fetched directly.
    const auto sameId = reopened->context().fetch<Draw>([&](const Draw& d) { return d.id() == f.draws[0]->id(); });
    ASSERT_EQ(sameId.size(), 2u);
    EXPECT_EQ(sameId[0]->game(), game);
    EXPECT_EQ(sameId[1]->game(), game);
    // Same id and same game, but different values: these are two rows, not one row found twice.
    EXPECT_NE(sameId[0]->value(), sameId[1]->value());
}

// Follows the two deletion rules, taking dependent records along or only clearing their link,
// first in memory and then in reopened stores.
TEST_F(StoreTest, DeletionsAndTheirRulesReachTheFile)
{
    auto store = open();
    FixtureLoto f = makeFixtureLoto(store->context());
    store->save();

    // A product takes its prize items with it; a part leaves its games without a part.
    const QUuid ciderId = f.cider->id();
    // Copies of the ids are taken before the removal, because the records themselves are gone once
    // the event loop has run.
    const QUuid ciderItemId = f.ciderItem->id();
    const QUuid part1Id = f.part1->id();
    store->context().remove(f.cider);
    store->context().remove(f.part1);
    store->save();
    // Deleted records stay readable until the current event ends, and are freed after it.
    EXPECT_EQ(f.cider->label(), QStringLiteral("Bouteille de cidre"));
    // Runs the deferred freeing. From here on f.cider, f.ciderItem and f.part1 must not be used.
    QCoreApplication::processEvents();
    {
        auto reopened = open();
        const ObjectContext& c = reopened->context();
        EXPECT_EQ(withId<InventoryProduct>(c, ciderId), nullptr);
        EXPECT_EQ(withId<PrizeItem>(c, ciderItemId), nullptr);
        // The prize stays while its one item goes with the product: deleting a product reaches its
        // items but not the prizes that hold them.
        const Prize* prize = withId<Prize>(c, f.oneLinePrize->id());
        ASSERT_NE(prize, nullptr);
        EXPECT_TRUE(prize->items().empty());
        EXPECT_EQ(withId<GamePart>(c, part1Id), nullptr);
        const Game* game = withId<Game>(c, f.classic->id());
        ASSERT_NE(game, nullptr);
        // The game lost its part but keeps its loto; the two links are independent.
        EXPECT_EQ(game->part(), nullptr);
        EXPECT_EQ(idOf(game->night()), idOf(f.night));
    }

    // A loto deleted without its parts first leaves them with no loto; then nothing else of it remains.
    store->context().remove(f.night);
    store->save();
    {
        auto reopened = open();
        const auto parts = reopened->context().fetch<GamePart>();
        // The first part was deleted earlier, so only the second is left, its link to the loto
        // cleared.
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts.front()->night(), nullptr);
    }
    // The second part was not deleted with its loto, so its pointer is still usable here.
    store->context().remove(f.part2);
    store->save();

    SQLite::Database raw = rawDatabase(path);
    // Counting rows also finds orphans that no record in memory would lead to.
    for (const char* table : {"GameNight",
                              "GamePart",
                              "Game",
                              "Target",
                              "Prize",
                              "Draw",
                              "Claim",
                              "LogEntry",
                              "InventoryProduct",
                              "PrizeItem"}) {
        EXPECT_EQ(rowCount(raw, table), 0) << table;
    }
}

// Compares a filtered fetch sorted by creation with the live list. The dates are chosen so that
// the two orders differ, and a mix-up between them cannot pass.
TEST_F(StoreTest, FetchAndLiveListAfterReopening)
{
    {
        auto store = open();
        ObjectContext& c = store->context();
        // The clock moves on by one minute after each loto; without it the three would have no
        // distinct creation times to sort by.
        const auto addLoto = [&](const QString& title, const QDate& date, bool imported) {
            c.insert(c.make<GameNight>(title, QString(), QDateTime(date, QTime(20, 0), Qt::UTC), imported));
            clock.advance(60000);
        };
        addLoto(QStringLiteral("Premier"), QDate(2026, 5, 1), false);
        addLoto(QStringLiteral("Importé"), QDate(2026, 9, 1), true);
        addLoto(QStringLiteral("Dernier créé"), QDate(2026, 1, 10), false);
        store->save();
    }
    auto store = open();
    // The filter drops the imported loto, then the sort puts the latest created first: "Dernier
    // créé" was added third, "Premier" first.
    const auto lotos = store->context().fetch<GameNight>(
        [](const GameNight& n) { return !n.imported(); },
        [](const GameNight& a, const GameNight& b) { return a.createdAt() > b.createdAt(); });
    ASSERT_EQ(lotos.size(), 2u);
    EXPECT_EQ(lotos[0]->title(), QStringLiteral("Dernier créé"));
    EXPECT_EQ(lotos[1]->title(), QStringLiteral("Premier"));

    // The live list includes the imported loto and goes by the loto's own date, latest first:
    // September, May, January.
    LiveNightList live(store->context());
    QStringList titles;
    for (const GameNight* night : live.nights()) {
        titles.append(night->title());
    }
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Importé"), QStringLiteral("Premier"), QStringLiteral("Dernier créé")}));
}

// A file of zero bytes, or none at all, is a new store. A missing folder is an error, because
// SQLite creates a file but not the folder around it.
TEST_F(StoreTest, EmptyOrMissingFileBecomesANewStore)
{
    writeFile(path, QByteArray());
    {
        auto store = open();
        EXPECT_TRUE(store->context().fetch<GameNight>().empty());
        makeFixtureLoto(store->context());
        store->save();
        EXPECT_FALSE(store->isInMemory());
        EXPECT_EQ(store->path(), path);
    }
    // The temporary store lives until the end of the whole expression, so the records are counted
    // before it closes.
    EXPECT_EQ(open()->context().fetch<Game>().size(), 2u);

    try {
        // The returned store is dropped; only the exception matters.
        Store::openFile(folder.filePath(QStringLiteral("missing/Falvane.store")), clock);
        FAIL() << "a store in a missing folder opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.errorCase(), StoreError::Case::openFailed);
        EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
    }
}

// Each case makes a file that must be refused, opens it, and checks the error, the bytes and the
// absence of side files. The bytes matter as much as the error: a file that belongs to another
// program must not be altered by an attempt to open it.
TEST_F(StoreTest, RefusesAFileThatIsNotAStoreAndLeavesItUntouched)
{
    // Each file is made of raw bytes, or of SQL run on a new database or on a store just created.
    enum class Base
    {
        bytes,
        database,
        store
    };
    const struct
    {
        const char* name;
        Base base;
        // A std::string can hold zero bytes. The header case needs that: length 16 takes the 15
        // characters and the ending zero of the literal, and 4080 more bytes bring the file to
        // 4096.
        std::string content;
    } cases[] = {
        {"plain text", Base::bytes, "Liste des lots\n"},
        {"SQLite header then garbage", Base::bytes, std::string("SQLite format 3", 16) + std::string(4080, 'x')},
        {"foreign tables", Base::database, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES ('a')"},
        {"foreign version, nothing else", Base::database, "PRAGMA user_version = 7"},
        {"our tables, another version", Base::store, "PRAGMA user_version = 20000"},
        {"our tables and a foreign one", Base::store, "PRAGMA journal_mode = DELETE; CREATE TABLE Sponsor(name TEXT)"},
        {"our tables and a trigger",
         Base::store,
         "CREATE TRIGGER spy AFTER INSERT ON Draw BEGIN DELETE FROM Draw; END"},
        {"a column missing", Base::store, "ALTER TABLE Draw DROP COLUMN cancelledAt"},
    };
    for (const auto& [name, base, content] : cases) {
        QFile::remove(path);
        if (base == Base::bytes) {
            writeFile(path, QByteArray::fromStdString(content));
        } else {
            if (base == Base::store) {
                // Opens and closes at once, which leaves a valid store without records for the SQL
                // below to spoil.
                Store::openFile(path, clock);
            }
            // The connection is a temporary and closes at the end of the statement, so the change
            // is in the main file before its bytes are read.
            rawDatabase(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(content);
        }
        const QByteArray before = fileBytes(path);
        // Guards the comparison below: two failed readings would both be empty and compare equal.
        ASSERT_FALSE(before.isEmpty()) << name;
        try {
            open();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << name << ": opened";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.errorCase(), StoreError::Case::notAStore) << name;
            // The same code is expected for files that SQLite itself could read: what decides is
            // whether the file is a store.
            EXPECT_EQ(e.code(), SQLITE_NOTADB) << name;
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(fileBytes(path), before) << name;
        // Opening a database in WAL mode can create these two files beside it; a refused file must
        // not gain them.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << name;
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm"))) << name;
    }
}

// Each instant the clock stamped, set in the file later than the computer's clock of the next run, starts
// that run's clock after it; the evening's own date, which the user chose, does not.
TEST_F(StoreTest, TheClockOfTheNextRunStartsAfterTheLatestStampedInstant)
{
    // One day ahead of the evening's clock, and so ahead of the next run's clock too, which starts
    // two hours behind it.
    const qint64 later = clock.now().addDays(1).toMSecsSinceEpoch();
    const struct
    {
        const char* table;
        const char* column;
        // False for the one column whose instant comes from the user and may well lie in the
        // future.
        bool startsTheClock;
    } cases[] = {
        {"GameNight", "createdAt", true},
        {"GamePart", "createdAt", true},
        {"Game", "createdAt", true},
        {"Game", "startedAt", true},
        {"Game", "finishedAt", true},
        {"Target", "closedAt", true},
        {"Draw", "timestamp", true},
        {"Draw", "cancelledAt", true},
        {"Claim", "timestamp", true},
        {"Claim", "decidedAt", true},
        {"LogEntry", "timestamp", true},
        {"InventoryProduct", "createdAt", true},
        {"GameNight", "date", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + '.' + c.column);
        QFile::remove(path);
        {
            auto store = open();
            makeFixtureLoto(store->context());
            store->save();
        }
        // Changes only the row with the smallest key, so a single late instant has to be enough to
        // move the clock.
        rawDatabase(path, SQLite::OPEN_READWRITE)
            .exec("UPDATE \"" + std::string(c.table) + "\" SET \"" + c.column + "\" = " + std::to_string(later) +
                  " WHERE storeKey = (SELECT min(storeKey) FROM \"" + c.table + "\")");

        // A new run, its computer's clock set back two hours since the evening began; the loto's records and
        // its journal are read in, as the engine reads the open loto's.
        FixedClock nextRun(clock.now().addSecs(-2 * 3600));
        auto reopened = Store::openFile(path, nextRun);
        // Opening reads only the lotos. Asking for the journal brings in the other records and
        // then the entries, so the instants in those tables are seen before the clock is read
        // below.
        reopened->context().fetch<GameNight>().front()->log();
        const qint64 first = nextRun.now().toMSecsSinceEpoch();
        if (c.startsTheClock) {
            // One millisecond after the latest stamp, so that anything stamped in this run sorts
            // after what the file holds.
            EXPECT_EQ(first, later + 1);
        } else {
            EXPECT_LT(first, later);
        }
    }

    // The last instant there is: the clock stays there rather than wrap round.
    rawDatabase(path, SQLite::OPEN_READWRITE).exec("UPDATE Draw SET timestamp = 9223372036854775807");
    // Reuses the file of the last case, now with its draws at the largest 64-bit value, where
    // adding one millisecond would overflow.
    FixedClock nextRun;
    auto reopened = Store::openFile(path, nextRun);
    // The draws come in with the loto's records, so asking for the games is enough here; the
    // journal is not needed.
    reopened->context().fetch<GameNight>().front()->games();
    // Read twice, as the first reading must not push the second past the limit.
    EXPECT_EQ(nextRun.now().toMSecsSinceEpoch(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(nextRun.now().toMSecsSinceEpoch(), std::numeric_limits<qint64>::max());
}

// A product placed in a stored prize before it is added to its loto, the link set in either order: the
// product joins the store with the link, which is there after a reopening.
TEST_F(StoreTest, ALinkThroughARecordThatJoinsLaterIsKept)
{
    // The item connects a stored prize to a new product. Whichever link is set second completes
    // the path from the store to the product, and both orders must end alike.
    for (const bool productFirst : {true, false}) {
        SCOPED_TRACE(productFirst ? "product set first" : "prize set first");
        QFile::remove(path);
        auto store = open();
        FixtureLoto f = makeFixtureLoto(store->context());
        store->save();

        ObjectContext& context = store->context();
        // Neither inserted nor given a loto: only the item can bring it into the store.
        InventoryProduct* product = context.make<InventoryProduct>(QStringLiteral("Jambon"), 2, 9.0, QString());
        PrizeItem* item = context.make<PrizeItem>(2);
        if (productFirst) {
            item->setProduct(product);
            f.oneLinePrize->appendItem(item);
        } else {
            f.oneLinePrize->appendItem(item);
            item->setProduct(product);
        }
        // Nothing called insert() for the product; it joined through the item.
        EXPECT_TRUE(product->isInserted());
        // Writes the product while it still has no loto. The item's row needs the product's key,
        // so the product has to be in the file by now.
        store->save();
        // Added to its loto only by a later save, as the windows and the assistants do.
        f.night->appendProduct(product);
        store->save();

        auto reopened = open();
        const PrizeItem* stored = withId<PrizeItem>(reopened->context(), item->id());
        ASSERT_NE(stored, nullptr);
        ASSERT_NE(stored->product(), nullptr);
        EXPECT_EQ(stored->product()->id(), product->id());
        // The loto set between the two saves reached the row written by the first one.
        EXPECT_EQ(idOf(stored->product()->night()), idOf(f.night));
        EXPECT_EQ(idOf(stored->prize()), idOf(f.oneLinePrize));
    }
}

// The tables whose rows are counted before and after an operation. A table missing here would go
// unchecked in those tests.
const std::vector<std::string> tableNames{
    "GameNight", "GamePart", "Game", "Target", "Prize", "Draw", "Claim", "LogEntry", "InventoryProduct", "PrizeItem"};

// Uses a connection of its own, so it counts what is committed in the file and not what a context
// holds or has pending. Two results can be compared with ==.
std::map<std::string, qint64> rowCounts(const QString& path)
{
    SQLite::Database raw = rawDatabase(path);
    std::map<std::string, qint64> counts;
    for (const std::string& table : tableNames) {
        counts[table] = rowCount(raw, table);
    }
    return counts;
}

// An empty filter keeps all lotos. Sorting by title makes the index match the number in "Loto 0"
// to "Loto 2", and "Loto 2 renommé" still comes last.
std::vector<GameNight*> nightsByTitle(ObjectContext& context)
{
    return context.fetch<GameNight>({}, [](const GameNight& a, const GameNight& b) { return a.title() < b.title(); });
}

// Three lotos of one of every record each, "Loto 0" to "Loto 2", saved.
void writeThreeLotos(Store& store)
{
    for (int i = 0; i < 3; ++i) {
        // The fixture structure is a temporary, but the context owns the records it points to, so
        // they outlive it.
        makeFixtureLoto(store.context()).night->setTitle(QStringLiteral("Loto %1").arg(i));
    }
    store.save();
}

// Only the lotos are read when the store opens; a loto's records come in when it asks for them, stay while
// something holds the loto, and go after the event in which nothing does. Records read in without a hold stay
// readable to the end of that event, a save included; a save writes nothing of records left in the file.
TEST_F(StoreTest, ALotoIsReadInWhenAskedForAndLetGoWhenNothingHoldsIt)
{
    // Filled inside the block and compared at the end, after the records it was taken from are
    // gone. Three sorted lists are joined in a fixed order, which the final check has to repeat.
    QStringList everyId;
    {
        auto store = open();
        writeThreeLotos(*store);
        everyId = idsOf(store->context().fetch<Draw>()) + idsOf(store->context().fetch<LogEntry>()) +
                  idsOf(store->context().fetch<PrizeItem>());
    }
    const std::map<std::string, qint64> written = rowCounts(path);
    // A new store after the first has closed, so nothing of the lotos' records is in memory yet.
    auto store = open();
    ObjectContext& context = store->context();
    const std::vector<GameNight*> nights = nightsByTitle(context);
    ASSERT_EQ(nights.size(), 3u);
    EXPECT_EQ(context.storedRecordCount(), 3u);
    // Both counts are obtained without reading the records in, as the loop below confirms.
    const qint64 games = nights[0]->gameCount();
    const qint64 filledParts = nights[0]->filledPartCount();
    for (const GameNight* night : nights) {
        EXPECT_FALSE(night->recordsLoaded());
    }

    // The hold is placed first; the records come in with the next line, which asks for the games.
    NightHold held(context, nights[0]);
    const Game* heldGame = nights[0]->sortedGames().front();
    EXPECT_EQ(static_cast<qint64>(nights[0]->games().size()), games);
    EXPECT_EQ(nights[0]->filledPartCount(), filledParts);
    EXPECT_FALSE(nights[1]->recordsLoaded());
    // Reads in the second loto without a hold, so this pointer is good only until the event ends.
    const Draw* draw = nights[1]->sortedGames().front()->sortedDraws().front();
    const qint64 value = draw->value();
    // The third loto's records are still in the file. Saving the new title must not be taken to
    // mean that it has none.
    nights[2]->setTitle(QStringLiteral("Loto 2 renommé"));
    store->save();
    // The save in between did not free the records that nothing holds.
    EXPECT_EQ(draw->value(), value);
    EXPECT_EQ(draw->game()->night(), nights[1]);

    // Ends the event: the held loto stays, the other is let go, and draw must not be used after
    // this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(nights[0]->recordsLoaded());
    EXPECT_EQ(heldGame->night(), nights[0]);
    EXPECT_FALSE(nights[1]->recordsLoaded());
    EXPECT_EQ(nights[1]->gameCount(), games);
    // Asking again reads the records in anew, with the same value as before.
    EXPECT_EQ(nights[1]->sortedGames().front()->sortedDraws().front()->value(), value);
    // Assigning an empty hold releases the loto. Its records go only when the event ends, on the
    // next line.
    held = NightHold();
    QCoreApplication::processEvents();
    EXPECT_FALSE(nights[0]->recordsLoaded());
    EXPECT_FALSE(nights[1]->recordsLoaded());
    EXPECT_EQ(context.storedRecordCount(), 3u);

    EXPECT_EQ(rowCounts(path), written);
    auto reopened = open();
    EXPECT_EQ(nightsByTitle(reopened->context())[2]->title(), QStringLiteral("Loto 2 renommé"));
    // Starts from a store where only the lotos are in memory, so these fetches must bring in the
    // records of all three to give the full list.
    EXPECT_EQ(idsOf(reopened->context().fetch<Draw>()) + idsOf(reopened->context().fetch<LogEntry>()) +
                  idsOf(reopened->context().fetch<PrizeItem>()),
              everyId);
}

// A stored loto's journal comes in only when it is asked for, after the loto's other records, and goes with
// them. An entry added to a loto whose journal is still in the file joins the stored ones: none is lost or
// read in twice.
TEST_F(StoreTest, ALotosJournalIsReadInOnlyWhenAskedFor)
{
    // Keyed by title, as pointers do not outlive the store that made them.
    std::map<QString, QStringList> journals;
    {
        auto store = open();
        writeThreeLotos(*store);
        for (const GameNight* night : nightsByTitle(store->context())) {
            journals[night->title()] = idsOf(night->sortedLog());
        }
    }
    std::map<std::string, qint64> written = rowCounts(path);
    // The three lotos have the same make-up, so a third of the rows belongs to each.
    const qint64 entriesPerLoto = written["LogEntry"] / 3;
    ASSERT_GT(entriesPerLoto, 0);
    qint64 otherRowsPerLoto = 0;
    for (const std::string& table : tableNames) {
        // Lotos are left out because all three are in memory from the start and are counted as the
        // 3 below; entries are left out because they come in later.
        otherRowsPerLoto += table == "GameNight" || table == "LogEntry" ? 0 : written[table] / 3;
    }
    {
        auto store = open();
        ObjectContext& context = store->context();
        const std::vector<GameNight*> nights = nightsByTitle(context);
        NightHold held(context, nights[0]);
        // Called only for its effect of reading the records in.
        nights[0]->games();
        EXPECT_TRUE(nights[0]->recordsLoaded());
        EXPECT_FALSE(nights[0]->logLoaded());
        // Three lotos and one loto's rows, without its journal: the entries are not yet in memory.
        EXPECT_EQ(static_cast<qint64>(context.storedRecordCount()), 3 + otherRowsPerLoto);

        EXPECT_EQ(idsOf(nights[0]->sortedLog()), journals[QStringLiteral("Loto 0")]);
        EXPECT_TRUE(nights[0]->logLoaded());
        EXPECT_EQ(static_cast<qint64>(context.storedRecordCount()), 3 + otherRowsPerLoto + entriesPerLoto);
        for (const LogEntry* entry : nights[0]->log()) {
            EXPECT_EQ(entry->night(), nights[0]);
        }

        // Neither the records nor the journal of this one are in memory when the entry comes.
        EXPECT_FALSE(nights[1]->recordsLoaded());
        nights[1]->appendLog(context.make<LogEntry>(
            LogEventKind::draw, QStringLiteral("Entrée ajoutée"), 99, nullptr, context.clock().now()));
        // The stored entries and the new one. Reading the journal in after the append must neither
        // drop the new entry nor count it twice.
        EXPECT_EQ(static_cast<qint64>(nights[1]->log().size()), entriesPerLoto + 1);
        store->save();
        // The expected list is taken after the save, so it includes the added entry, and is
        // checked again on a reopened store.
        journals[QStringLiteral("Loto 1")] = idsOf(nights[1]->sortedLog());

        held = NightHold();
        QCoreApplication::processEvents();
        for (const GameNight* night : nights) {
            EXPECT_FALSE(night->recordsLoaded());
            EXPECT_FALSE(night->logLoaded());
        }
        EXPECT_EQ(context.storedRecordCount(), 3u);
    }
    auto reopened = open();
    for (const GameNight* night : nightsByTitle(reopened->context())) {
        EXPECT_EQ(idsOf(night->sortedLog()), journals[night->title()]) << night->title().toStdString();
    }
    // Three journals of equal length and the one entry added to "Loto 1".
    EXPECT_EQ(rowCounts(path)["LogEntry"], 3 * entriesPerLoto + 1);
}

// A loto deleted before anything read its records in leaves the file as one deleted after: all of it goes,
// its parts stay without a loto, and the other lotos keep every row.
TEST_F(StoreTest, ALotoDeletedBeforeItsRecordsAreReadGoesWhollyFromTheFile)
{
    // One result for each way of deleting, indexed by the loop's bool: 0 for still in the file, 1
    // for read in first.
    std::map<std::string, qint64> afterDeletion[2];
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "read in first" : "still in the file");
        QFile::remove(path);
        // The temporary store closes at the end of this statement, so the next one starts with
        // only the lotos in memory.
        writeThreeLotos(*open());
        std::map<std::string, qint64> written = rowCounts(path);
        auto store = open();
        GameNight* deleted = nightsByTitle(store->context())[1];
        // Without this call, remove() meets a loto whose records are known to the file alone and
        // must still delete them all.
        if (readFirst) {
            deleted->games();
        }
        store->context().remove(deleted);
        store->save();
        // The deleted loto and its records are freed: the other two lotos stay, and its parts without a loto.
        QCoreApplication::processEvents();
        // The two other lotos and the deleted one's parts; the records of the other lotos were not
        // read in by the deletion.
        EXPECT_EQ(static_cast<qint64>(store->context().storedRecordCount()), 2 + written["GamePart"] / 3);
        afterDeletion[readFirst] = rowCounts(path);
        EXPECT_EQ(rawDatabase(path).execAndGet("SELECT count(*) FROM GamePart WHERE night IS NULL").getInt64(),
                  written["GamePart"] / 3);
        for (const std::string& table : tableNames) {
            SCOPED_TRACE(table);
            // Parts keep all their rows, as they only lose their link. In the other tables one
            // loto in three is gone, so 2/3 of the rows remain.
            EXPECT_EQ(afterDeletion[readFirst][table], table == "GamePart" ? written[table] : written[table] * 2 / 3);
        }
    }
    EXPECT_EQ(afterDeletion[0], afterDeletion[1]);
}

// A hand-made store may link a loto's prize to another loto's product, or to a product of no loto: reading
// the loto in brings what it links to, and the lotos so linked stay in memory together.
TEST_F(StoreTest, RecordsLinkedAcrossLotosAreReadInTogether)
{
    // The ids are kept outside the block because the records go with the first store.
    QUuid ciderItem;
    QUuid basketItem;
    QUuid otherCider;
    {
        auto store = open();
        FixtureLoto first = makeFixtureLoto(store->context());
        first.night->setTitle(QStringLiteral("Loto 0"));
        FixtureLoto second = makeFixtureLoto(store->context());
        second.night->setTitle(QStringLiteral("Loto 1"));
        store->save();
        ciderItem = first.ciderItem->id();
        basketItem = first.basketItem->id();
        otherCider = second.cider->id();
        SQLite::Database raw = rawDatabase(path, SQLite::OPEN_READWRITE);
        // Written with raw SQL after the save, once the store's transaction has ended: the first
        // loto's item now points to the second loto's cider.
        raw.exec("UPDATE PrizeItem SET product = (SELECT storeKey FROM InventoryProduct WHERE id = '" +
                 uuidText(otherCider).toStdString() + "') WHERE id = '" + uuidText(ciderItem).toStdString() + "'");
        // The basket belongs to no loto any more, so only the item that uses it leads to it.
        raw.exec("UPDATE InventoryProduct SET night = NULL WHERE id = '" + uuidText(first.basket->id()).toStdString() +
                 "'");
    }
    auto store = open();
    const std::vector<GameNight*> nights = nightsByTitle(store->context());
    // Items are gathered by walking down from the first loto alone, so what is found came in by
    // reading that loto.
    std::map<QUuid, const PrizeItem*> items;
    for (const Game* game : nights[0]->games()) {
        for (const Target* target : game->targets()) {
            for (const Prize* prize : target->prizes()) {
                for (const PrizeItem* item : prize->items()) {
                    items[item->id()] = item;
                }
            }
        }
    }
    ASSERT_TRUE(items.contains(ciderItem) && items.contains(basketItem));
    // Nobody asked for the second loto; it came in because a product of the first loto's item
    // belongs to it.
    EXPECT_TRUE(nights[1]->recordsLoaded());
    QCoreApplication::processEvents();
    // There is no hold here, yet both are still loaded after the event, unlike unlinked lotos. The
    // pointers gathered above therefore remain usable below.
    EXPECT_TRUE(nights[0]->recordsLoaded());
    EXPECT_TRUE(nights[1]->recordsLoaded());
    ASSERT_NE(items[ciderItem]->product(), nullptr);
    EXPECT_EQ(items[ciderItem]->product()->id(), otherCider);
    EXPECT_EQ(items[ciderItem]->product()->night(), nights[1]);
    ASSERT_NE(items[basketItem]->product(), nullptr);
    EXPECT_EQ(items[basketItem]->product()->night(), nullptr);
    EXPECT_EQ(items[basketItem]->product()->label(), QStringLiteral("Panier garni"));
}

// A second connection that holds the file for a moment (another process recovering the journal after a
// crash, a backup tool) is waited for: the store opens instead of failing into a store that keeps nothing.
TEST_F(StoreTest, OpeningWaitsForAConnectionThatHoldsTheFile)
{
    {
        auto store = open();
        makeFixtureLoto(store->context());
        store->save();
    }
    // Tells the main thread that the lock is really taken; without it the store could open before
    // the other connection held anything.
    std::promise<void> locked;
    std::thread holder([&] {
        SQLite::Database other = rawDatabase(path, SQLite::OPEN_READWRITE);
        // In WAL mode an exclusive transaction alone still lets others read. Exclusive locking
        // mode shuts them out, and keeps the lock past COMMIT until the connection closes at the
        // end of the thread.
        other.exec("PRAGMA locking_mode = EXCLUSIVE");
        other.exec("BEGIN EXCLUSIVE");
        locked.set_value();
        QThread::msleep(1000);
        other.exec("COMMIT");
    });
    locked.get_future().wait();
    QElapsedTimer waited;
    waited.start();
    std::unique_ptr<Store> store;
    // A failure is recorded without leaving the test, so the join below is reached; destroying a
    // thread that was not joined would end the whole program.
    EXPECT_NO_THROW(store = open());
    holder.join();
    EXPECT_GE(waited.elapsed(), 500);
    // The pointer is still null if opening threw.
    ASSERT_TRUE(store);
    EXPECT_EQ(store->context().fetch<Draw>().size(), 3u);
}

// A save is all or nothing, in the file and in the context: after a failure the same changes are
// still pending, and a later save writes them without their being made again.
TEST_F(StoreTest, FailedSaveKeepsTheChangesAndALaterSaveWritesThem)
{
    auto store = open();
    FixtureLoto f = makeFixtureLoto(store->context());
    store->save();

    // Another connection takes the write lock, so our transaction cannot start writing.
    SQLite::Database other = rawDatabase(path, SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");

    f.night->setTitle(QStringLiteral("Loto d’automne"));
    // With the title above and the removal below, one change of each kind is pending: an update,
    // an insertion and a deletion.
    Draw* draw = store->context().make<Draw>(88, 3);
    f.classic->appendDraw(draw);
    store->context().remove(f.rejected);
    try {
        store->save();
        FAIL() << "the save went through a held lock";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.errorCase(), StoreError::Case::saveFailed);
        // SQLite's code for a lock held by another connection reaches the caller unchanged.
        EXPECT_EQ(e.code(), SQLITE_BUSY);
        EXPECT_EQ(e.domain(), QStringLiteral("StoreError"));
    }
    // Nothing moved in the context, nothing reached the file.
    const auto pending = store->context().pendingChanges();
    EXPECT_EQ(pending.inserted, std::vector<Record*>{draw});
    EXPECT_EQ(pending.updated, std::vector<Record*>{f.night});
    EXPECT_EQ(pending.deleted, std::vector<Record*>{f.rejected});
    EXPECT_EQ(f.night->title(), QStringLiteral("Loto d’automne"));
    // The removed claim is still readable, as its deletion has not been carried out.
    EXPECT_EQ(f.rejected->statusRaw(), QStringLiteral("rejected"));
    // Counted through the connection that holds the lock: the fixture's three draws and two
    // claims, untouched.
    EXPECT_EQ(rowCount(other, "Draw"), 3);
    EXPECT_EQ(rowCount(other, "Claim"), 2);

    // Releases the write lock, which is all that stood in the way of the save.
    other.exec("ROLLBACK");
    store->save();
    EXPECT_FALSE(store->context().hasPendingChanges());

    auto reopened = open();
    const ObjectContext& c = reopened->context();
    EXPECT_EQ(withId<GameNight>(c, f.night->id())->title(), QStringLiteral("Loto d’automne"));
    EXPECT_EQ(withId<Game>(c, f.classic->id())->draws().size(), 4u);
    EXPECT_EQ(withId<Claim>(c, f.rejected->id()), nullptr);
}

// Two memory stores share a clock but no records: what is saved in the first must not appear in
// the second.
TEST_F(StoreTest, MemoryStoresAreIndependentAndWriteNoFile)
{
    auto first = Store::openMemory(clock);
    auto second = Store::openMemory(clock);
    makeFixtureLoto(first->context());
    first->save();
    first->context().fetch<GameNight>().front()->setTitle(QStringLiteral("Changé"));
    // A second save, this time of an update, shows that a memory store goes on working after its
    // first one.
    first->save();

    EXPECT_TRUE(first->isInMemory());
    EXPECT_EQ(first->context().fetch<Draw>().size(), 3u);
    EXPECT_TRUE(second->context().fetch<GameNight>().empty());
    // ":memory:" names no file: nothing appears in the working folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + QStringLiteral("/:memory:")));
}

// The store left in the build folder for a look with the sqlite3 tool after the run.
TEST_F(StoreTest, LeavesTheFixtureStoreInTheBuildFolder)
{
    const QString output = QStringLiteral(LUDORA_TEST_OUTPUT_DIR "/Falvane.store");
    QDir().mkpath(QStringLiteral(LUDORA_TEST_OUTPUT_DIR));
    // The side files go together with the main file: a journal left from an earlier run does not
    // belong to the new database.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(output + suffix);
    }
    {
        auto store = Store::openFile(output, clock);
        FixtureLoto f = makeFixtureLoto(store->context());
        fillEveryField(f, clock.now());
        store->save();
    }
    // Read-write, so that closing it leaves the file alone, without companions.
    SQLite::Database raw = rawDatabase(output, SQLite::OPEN_READWRITE);
    EXPECT_EQ(raw.execAndGet("PRAGMA journal_mode").getString(), "wal");
    EXPECT_EQ(raw.execAndGet("PRAGMA user_version").getInt(), 10000);
    EXPECT_EQ(raw.execAndGet("PRAGMA integrity_check").getString(), "ok");
}

// A child process appends draws and saves in a loop, printing each completed save; it is killed at random
// moments. After every kill the file must be sound and hold every draw whose save completed, each save whole.
TEST(StorePowerCut, EveryCompletedSaveSurvivesAKill)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("Falvane.store"));
    // A fixed seed repeats the same delays in each run, though where in a save the kill falls
    // still depends on the machine.
    QRandomGenerator random(20260314);
    // Kept over all rounds, so a draw from the first round lost in the last one is noticed.
    std::set<qint64> saved;
    for (int round = 0; round < 24; ++round) {
        QProcess child;
        child.start(QStringLiteral(LUDORA_POWER_CUT_CHILD), {path});
        ASSERT_TRUE(child.waitForStarted()) << round;
        // Output means that at least one save is complete, so the kill does not merely hit the
        // start-up.
        ASSERT_TRUE(child.waitForReadyRead(60000)) << round << child.readAllStandardError().toStdString();
        // Between 0 and 39999 microseconds, that is up to 40 ms, on top of the first save.
        QThread::usleep(random.bounded(40000));
        // The process is ended by force and gets no chance to close the store or finish a
        // transaction.
        child.kill();
        child.waitForFinished();
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("saved ")) {
                // Drops the six characters of "saved ": "saved 41" gives 41. The empty piece after
                // the last line break does not pass the test above.
                saved.insert(line.mid(6).toLongLong());
            }
        }

        SQLite::Database raw = rawDatabase(path);
        ASSERT_EQ(raw.execAndGet("PRAGMA integrity_check").getString(), "ok") << round;
        std::set<qint64> inFile;
        SQLite::Statement draws(raw, "SELECT sequence FROM Draw");
        while (draws.executeStep()) {
            inFile.insert(draws.getColumn(0).getInt64());
        }
        // Both sets are sorted, as std::includes needs. The file may hold more than was reported,
        // since the kill can fall between the end of a save and its printed line.
        ASSERT_TRUE(std::includes(inFile.begin(), inFile.end(), saved.begin(), saved.end())) << round;
        // One draw per save, each with its journal line: no save is found half written.
        EXPECT_EQ(static_cast<qint64>(inFile.size()), rowCount(raw, "Draw")) << round;
        EXPECT_EQ(rowCount(raw, "LogEntry"), rowCount(raw, "Draw")) << round;
    }
    // The child numbers a draw by the count already in the file, so each of the 24 rounds adds at
    // least one new sequence.
    EXPECT_GE(saved.size(), 24u);
}

namespace
{
// The sequences of the saves a child has reported so far.
void readSaves(QProcess& child, QByteArray& pending, std::set<qint64>& saved)
{
    // Output can arrive cut in the middle of a line, so the unfinished end stays in pending for
    // the next call. From "saved 7\nsaved 1" only 7 is taken; once "2\n" follows, the rest reads
    // as 12 and not as 1.
    pending += child.readAllStandardOutput();
    const qsizetype end = pending.lastIndexOf('\n');
    if (end < 0) {
        // No complete line yet; what has arrived is kept.
        return;
    }
    for (const QByteArray& line : pending.left(end).split('\n')) {
        if (line.startsWith("saved ")) {
            saved.insert(line.mid(6).toLongLong());
        }
    }
    // Removes the line break too. In the example it is at index 7, so 8 bytes go and "saved 1" is
    // left.
    pending.remove(0, end + 1);
}
} // namespace

// A second process opens the store while the application opens it (a backup tool, sqlite3 for a look), the
// application saves hundreds of draws and is killed, then that process closes: every acknowledged draw is
// still in the file. Opening must never remove the "-wal" or "-shm" file that such a process shares.
TEST(StoreSecondReader, EveryAcknowledgedDrawOutlivesAReaderOpenedWithTheApplication)
{
    TempFolder folder;
    const QString path = folder.filePath(QStringLiteral("Falvane.store"));
    const std::string nativePath = QFile::encodeName(path).toStdString();
    // The union of all rounds, which share one file, checked in full after each of them.
    std::set<qint64> saved;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.start(QStringLiteral(LUDORA_POWER_CUT_CHILD), {path});
        ASSERT_TRUE(child.waitForStarted());
        // Connections opened and used again and again while the child opens the store, kept open after.
        std::vector<std::unique_ptr<SQLite::Database>> readers;
        // Also tells whether the child is still opening the store: it stays empty until the first
        // save is reported.
        std::set<qint64> savedThisRound;
        QByteArray pending;
        // Stops as well when the child ends by itself; the check after the loop then reports its
        // error output.
        while (savedThisRound.size() < 300 && child.state() == QProcess::Running) {
            // New readers are added only until the first save is reported, and 200 at most, so
            // that some of them meet the store while it is being opened.
            if (QFile::exists(path) && savedThisRound.empty() && readers.size() < 200) {
                try {
                    auto reader = std::make_unique<SQLite::Database>(nativePath, SQLite::OPEN_READWRITE, 5000);
                    // SQLite reads the file only when first asked for something, so without a
                    // query the connection would not yet take part in sharing it.
                    reader->execAndGet("SELECT count(*) FROM sqlite_master");
                    // Only connections whose query worked are kept; one that threw is closed at
                    // once.
                    readers.push_back(std::move(reader));
                } catch (const SQLite::Exception&) {
                    // The file is still being made: the next try reads it.
                }
            }
            // While the child is opening, the loop does not wait, so that connections follow each
            // other closely; afterwards it waits up to 50 ms for output.
            const bool stillOpening = savedThisRound.empty() && readers.size() < 200;
            child.waitForReadyRead(stillOpening ? 0 : 50);
            readSaves(child, pending, savedThisRound);
        }
        ASSERT_GE(savedThisRound.size(), 300u) << child.readAllStandardError().toStdString();
        child.kill();
        child.waitForFinished();
        // Collects the lines printed between the last reading and the kill, as those saves were
        // acknowledged too.
        readSaves(child, pending, savedThisRound);
        saved.insert(savedThisRound.begin(), savedThisRound.end());
        // The readers close after the application died; the last one checkpoints the journal into the file.
        readers.clear();

        SQLite::Database raw = rawDatabase(path);
        ASSERT_EQ(raw.execAndGet("PRAGMA integrity_check").getString(), "ok");
        std::set<qint64> inFile;
        SQLite::Statement draws(raw, "SELECT sequence FROM Draw");
        while (draws.executeStep()) {
            inFile.insert(draws.getColumn(0).getInt64());
        }
        // Looks for the draws of the earlier rounds as well, so a round that lost older data fails
        // here.
        ASSERT_TRUE(std::includes(inFile.begin(), inFile.end(), saved.begin(), saved.end()))
            << saved.size() << " saved, " << inFile.size() << " in the file";
    }
}
