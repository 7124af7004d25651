/*
 * Times the making of each document from a loto held in memory. PlayedEvening, with finished
 * games, claims and a long journal, feeds the recap, journal and JSON benchmarks; CompleteProgram,
 * with prizes and partner logos but no draws, feeds the vouchers, labels and program sheet. Each
 * builds its whole loto in its constructor, through a context of its own, so a benchmark pays for
 * it once before its loop and times the document call alone.
 */
#include "documents/JournalDocument.h"
#include "documents/LabelDocument.h"
#include "documents/LotoJsonExport.h"
#include "documents/ProgramSheetDocument.h"
#include "documents/RecapDocument.h"
#include "documents/VoucherDocument.h"
#include "documents/VoucherLink.h"
#include "model/Claim.h"
#include "model/Clock.h"
#include "model/DataLocation.h"
#include "model/Draw.h"
#include "model/Game.h"
#include "model/GameNight.h"
#include "model/GamePart.h"
#include "model/InventoryProduct.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Sponsor.h"
#include "model/Sponsors.h"
#include "model/Target.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

namespace
{
// A whole evening: 3 parts of 5 classic games, a prize of two products and a winner per draw goal, 60 numbers
// drawn per game with one undone, and a journal of 2,000 entries.
class PlayedEvening
{
public:
    PlayedEvening()
    {
        night = context.make<GameNight>(QStringLiteral("Loto de printemps"),
                                        QStringLiteral("Salle des fêtes"),
                                        QDateTime(QDate(2026, 4, 18), QTime(20, 30)),
                                        false);
        context.insert(night);
        // These two products serve every prize of the evening, and their donor names are the ones
        // listed in partners.
        InventoryProduct* cider =
            addProduct(QStringLiteral("Bouteille de cidre"), 200, 4.5, QStringLiteral("Cave Martin"));
        InventoryProduct* basket = addProduct(QStringLiteral("Panier garni"), 100, 25, QStringLiteral("Épicerie Roux"));
        // Runs on across the parts: part 1 holds games 1 to 5, part 3 games 11 to 15.
        qint64 number = 0;
        for (qint64 partNumber = 1; partNumber <= 3; ++partNumber) {
            GamePart* part = context.make<GamePart>(partNumber, partNumber);
            night->appendPart(part);
            for (int i = 0; i < 5; ++i) {
                addGame(part, ++number, cider, basket);
            }
        }
        // One entry in fifty is a validation, which makes 40 against 1,960 draws. The number in
        // the text stays within 1 to 90: sequence 89 gives 90 and sequence 90 starts again at 1.
        for (qint64 sequence = 1; sequence <= 2000; ++sequence) {
            LogEntry* entry = context.make<LogEntry>(sequence % 50 == 0 ? LogEventKind::validation : LogEventKind::draw,
                                                     QStringLiteral("Numéro %1 tiré").arg(sequence % 90 + 1),
                                                     sequence,
                                                     nullptr,
                                                     clock.now());
            // Spreads the entries over the 15 games: 1 to 133 fall to game 1, 134 opens game 2,
            // and 2000 / 134 = 14 puts the last one in game 15. A smaller divisor could name a
            // game that does not exist.
            entry->setGameNumber(sequence / 134 + 1);
            night->appendLog(entry);
        }
    }

    // Members are initialised in this order: the context is built from the clock, and the
    // constructor's body needs both.
    SystemClock clock;
    ObjectContext context{clock};
    GameNight* night = nullptr;
    std::vector<Sponsor> partners{{.name = QStringLiteral("Cave Martin"), .role = Sponsor::Role::donor},
                                  {.name = QStringLiteral("Épicerie Roux"), .role = Sponsor::Role::supplier}};

private:
    InventoryProduct* addProduct(const QString& label, qint64 quantity, double price, const QString& donor)
    {
        InventoryProduct* product = context.make<InventoryProduct>(label, quantity, price, donor);
        night->appendProduct(product);
        return product;
    }

    // Builds one finished game with its draws, and for each draw goal a closed target, its prize
    // and its winner.
    void addGame(GamePart* part, qint64 number, InventoryProduct* cider, InventoryProduct* basket)
    {
        Game* game = context.make<Game>(number, GameFormat::classic, number);
        // The game is attached twice, to the night and to its part, since each is given its games
        // separately.
        night->appendGame(game);
        part->appendGame(game);
        game->setStatus(GameStatus::finished);
        game->setStartedAt(clock.now());
        for (qint64 sequence = 0; sequence < 60; ++sequence) {
            Draw* draw = context.make<Draw>(sequence + 1, sequence);
            // Only sequence 10, which holds number 11, is cancelled: 59 of the 60 draws stand.
            draw->setCancelled(sequence == 10);
            game->appendDraw(draw);
        }
        game->setFinishedAt(clock.now());
        qint64 order = 1;
        for (TargetKind kind : targetKindsOf(GameFormat::classic)) {
            Target* target = context.make<Target>(kind, order++);
            game->appendTarget(target);
            target->setStatus(TargetStatus::closed);
            // The prize is made with empty texts and no value in its optional field; its content
            // comes from the two items added below, one unit of each product.
            Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
            target->appendPrize(prize);
            for (InventoryProduct* product : {cider, basket}) {
                PrizeItem* item = context.make<PrizeItem>(1);
                item->setProduct(product);
                prize->appendItem(item);
            }
            Claim* claim = context.make<Claim>(nullptr);
            claim->setStatus(ClaimStatus::validated);
            claim->setName(QStringLiteral("Martine"));
            claim->setTable(QStringLiteral("12"));
            // The same five numbers for every claim, whatever its goal: they fill the document and
            // are not checked against a card here.
            claim->setDeclaredNumbers({1, 2, 3, 4, 5});
            target->appendClaim(claim);
        }
    }
};

// The ready-made program of 3 parts, 15 games and 31 draw goals, one prize per draw goal made of a gift and a
// purchase, both partners with a logo in the loto's partner folder, and the player code of the vouchers' links.
class CompleteProgram
{
public:
    // The night must exist before the logos are written, because their folder is found from its
    // id.
    CompleteProgram()
    {
        night = context.make<GameNight>(QStringLiteral("Loto d’hiver"),
                                        QStringLiteral("Salle polyvalente"),
                                        QDateTime(QDate(2026, 12, 19), QTime(20, 0)),
                                        false);
        context.insert(night);
        night->setPlayerCode(QStringLiteral("K7M2QX"));
        InventoryProduct* cider = addProduct(QStringLiteral("Bouteille de cidre"), QStringLiteral("Cave Martin"));
        InventoryProduct* basket = addProduct(QStringLiteral("Panier garni"), QStringLiteral("Épicerie Roux"));
        // The arguments are evaluated before the call, so both image files are on disk when the
        // partners are saved. The names repeat the products' donors letter for letter.
        sponsors.save({{.name = QStringLiteral("Cave Martin"), .logo = writeLogo(QStringLiteral("cave.png"))},
                       {.name = QStringLiteral("Épicerie Roux"),
                        .logo = writeLogo(QStringLiteral("roux.png")),
                        .role = Sponsor::Role::supplier}},
                      night->id());
        using enum GameFormat;
        // One row per part, one entry per game: 4 + 4 + 7 = 15 games, of which 8 are classic, 6
        // fullCardOnly and 1 unlucky.
        const std::vector<std::vector<GameFormat>> parts{
            {classic, classic, classic, fullCardOnly},
            {classic, classic, classic, fullCardOnly},
            {classic, classic, unlucky, fullCardOnly, fullCardOnly, fullCardOnly, fullCardOnly}};
        qint64 number = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            // The index starts at 0 and the parts at 1, hence the added one.
            GamePart* part = context.make<GamePart>(qint64(p) + 1, qint64(p) + 1);
            night->appendPart(part);
            for (GameFormat format : parts[p]) {
                addGame(part, format, ++number, {cider, basket});
            }
        }
    }

    // The order matters: the location is built from the folder's path, the context from the clock,
    // and the sponsors from both location and clock.
    QTemporaryDir folder;
    DataLocation location{folder.path()};
    SystemClock clock;
    ObjectContext context{clock};
    Sponsors sponsors{location, clock};
    GameNight* night = nullptr;

private:
    InventoryProduct* addProduct(const QString& label, const QString& donor)
    {
        InventoryProduct* product = context.make<InventoryProduct>(label, 100, 5, donor);
        night->appendProduct(product);
        return product;
    }

    // Writes a plain 400 × 200 picture into the night's partner folder and returns the bare file
    // name, which is what the sponsor's logo field is given.
    QString writeLogo(const QString& name)
    {
        QImage logo(400, 200, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        logo.save(sponsors.folderURL(night->id()) + u'/' + name, "PNG");
        return name;
    }

    // Unlike the games of PlayedEvening, these get no status, draws or claims: the program is
    // ready but not played. The number of targets follows from the format.
    void addGame(GamePart* part, GameFormat format, qint64 number, const std::vector<InventoryProduct*>& products)
    {
        Game* game = context.make<Game>(number, format, number);
        night->appendGame(game);
        part->appendGame(game);
        qint64 order = 1;
        for (TargetKind kind : targetKindsOf(format)) {
            Target* target = context.make<Target>(kind, order++);
            game->appendTarget(target);
            Prize* prize = context.make<Prize>(QString(), QString(), QString(), std::nullopt, 1);
            target->appendPrize(prize);
            for (InventoryProduct* product : products) {
                PrizeItem* item = context.make<PrizeItem>(1);
                item->setProduct(product);
                prize->appendItem(item);
            }
        }
    }
};
} // namespace

static void BM_RecapPdf(benchmark::State& state)
{
    ensureApplication();
    const PlayedEvening evening;
    // Read once, so that every iteration is given the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(RecapDocument::pdf(*evening.night, evening.partners, now));
    }
}
BENCHMARK(BM_RecapPdf)->Unit(benchmark::kMillisecond);

static void BM_JournalPdf(benchmark::State& state)
{
    ensureApplication();
    const PlayedEvening evening;
    // The 2,000 entries were made before this loop, so only turning them into the document is
    // timed.
    for (auto _ : state) {
        benchmark::DoNotOptimize(JournalDocument::logText(*evening.night));
    }
}
BENCHMARK(BM_JournalPdf)->Unit(benchmark::kMillisecond);

static void BM_LotoJson(benchmark::State& state)
{
    const PlayedEvening evening;
    // PlayedEvening has no data folder, so the export is given an empty one that goes away with
    // the benchmark.
    QTemporaryDir folder;
    const DataLocation location(folder.path());
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LotoJsonExport::json(*evening.night, location, now));
    }
}
BENCHMARK(BM_LotoJson)->Unit(benchmark::kMillisecond);

static void BM_VouchersPdf(benchmark::State& state)
{
    ensureApplication();
    const CompleteProgram program;
    for (auto _ : state) {
        // The fixture's location and sponsors come from the same folder, so the logos written by
        // CompleteProgram are found where the partners expect them.
        benchmark::DoNotOptimize(
            VoucherDocument::vouchersPDF(*program.night, program.sponsors, program.location, defaultServiceAddress()));
    }
}
BENCHMARK(BM_VouchersPdf)->Unit(benchmark::kMillisecond);

static void BM_LabelsPdf(benchmark::State& state)
{
    ensureApplication();
    const CompleteProgram program;
    // One fixture serves all iterations, so anything kept from the first is there for the later
    // ones.
    for (auto _ : state) {
        benchmark::DoNotOptimize(LabelDocument::labelsPDF(*program.night, program.sponsors));
    }
}
BENCHMARK(BM_LabelsPdf)->Unit(benchmark::kMillisecond);

static void BM_ProgramSheetPdf(benchmark::State& state)
{
    ensureApplication();
    const CompleteProgram program;
    for (auto _ : state) {
        // Needs the night alone: neither the partners nor the data folder are passed.
        benchmark::DoNotOptimize(ProgramSheetDocument::programSheetPDF(*program.night));
    }
}
BENCHMARK(BM_ProgramSheetPdf)->Unit(benchmark::kMillisecond);
