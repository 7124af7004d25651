/*
 * Checks how PrizeMaker shares product units out into one bundle per rank, and the price from
 * which a product counts as expensive. Expected results come from three places: case folders read
 * by loadCase, small cases written out in the tests, and unitByUnit, a plain second implementation
 * run against the real one on random input. The rules of the sharing can be read in unitByUnit, so
 * a change to them has to be made there as well as in the maker. describe() turns results into
 * text for failure messages.
 */
#include "engine/PrizeMaker.h"

#include "model/Text.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <set>

using Input = PrizeMaker::Input;
using Result = PrizeMaker::Result;

namespace
{
// Read in both directions: value() turns the names in the case files into ranks, and key() turns
// ranks back into names for describe(). Names must therefore be unique, and so must ranks.
const QHash<QString, PrizeRank> rankNames{
    {QStringLiteral("oneLine"), PrizeRank::oneLine},
    {QStringLiteral("twoLines"), PrizeRank::twoLines},
    {QStringLiteral("unlucky"), PrizeRank::unlucky},
    {QStringLiteral("fullCard"), PrizeRank::fullCard},
    {QStringLiteral("fullCardOnly"), PrizeRank::fullCardOnly},
};

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    // EXPECT is used because ASSERT needs a function returning void. After a failed open the
    // function goes on and returns an empty object, and the case test then stops at its check for
    // empty inputs.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A case folder: the products (named, for readable expectations), the ranks and the bonus in "input.json",
// the bundles and leftovers, by product name, in "expected.json".
struct MakerCase
{
    std::vector<Input> inputs;
    std::vector<PrizeRank> ranks;
    double bonus = 1.0;
    QHash<QString, QUuid> ids;
    Result expected;
};

// A name absent from ids maps to the null identifier, so ids must hold the products before this is
// called. toInteger() keeps large counts exact where a double might round them.
std::map<QUuid, qint64> unitsByName(const QJsonObject& object, const QHash<QString, QUuid>& ids)
{
    std::map<QUuid, qint64> units;
    for (auto it = object.begin(); it != object.end(); ++it) {
        units[ids.value(it.key())] = it.value().toInteger();
    }
    return units;
}

// Products are read before the expected file, because bundles and leftovers refer to them by name.
// Each product's id must parse, as the optional is dereferenced directly.
MakerCase loadCase(const QString& name)
{
    const QDir folder(QStringLiteral(LUDORA_TEST_DATA_DIR "/prize-maker/") + name);
    const QJsonObject input = readJson(folder.filePath(QStringLiteral("input.json")));
    MakerCase loaded;
    loaded.bonus = input.value(QLatin1String("bonus")).toDouble();
    for (const QJsonValue& rank : input.value(QLatin1String("ranks")).toArray()) {
        loaded.ranks.push_back(rankNames.value(rank.toString()));
    }
    for (const QJsonValue& value : input.value(QLatin1String("products")).toArray()) {
        const QJsonObject product = value.toObject();
        const QUuid id = *parseUuid(product.value(QLatin1String("id")).toString());
        loaded.ids.insert(product.value(QLatin1String("name")).toString(), id);
        loaded.inputs.push_back({.id = id,
                                 .quantity = product.value(QLatin1String("quantity")).toInteger(),
                                 .unitPrice = product.value(QLatin1String("unitPrice")).toDouble()});
    }
    const QJsonObject expected = readJson(folder.filePath(QStringLiteral("expected.json")));
    for (const QJsonValue& value : expected.value(QLatin1String("bundles")).toArray()) {
        const QJsonObject bundle = value.toObject();
        loaded.expected.bundles.push_back(
            {.rank = rankNames.value(bundle.value(QLatin1String("rank")).toString()),
             .units = unitsByName(bundle.value(QLatin1String("units")).toObject(), loaded.ids),
             .value = bundle.value(QLatin1String("value")).toDouble()});
    }
    loaded.expected.leftovers = unitsByName(expected.value(QLatin1String("leftovers")).toObject(), loaded.ids);
    return loaded;
}

// "fullCardOnly {A, C} 24 | … ; left C:1", with product names where known, for readable failures.
std::string describe(const Result& result, const QHash<QString, QUuid>& ids = {})
{
    const auto nameOf = [&](const QUuid& id) {
        return ids.key(id, uuidText(id).right(4));
    };
    QStringList bundles;
    for (const PrizeMaker::Bundle& bundle : result.bundles) {
        QStringList units;
        for (const auto& [id, count] : bundle.units) {
            units << (count == 1 ? nameOf(id) : QStringLiteral("%1×%2").arg(count).arg(nameOf(id)));
        }
        // Seventeen significant digits are enough to tell any two doubles apart, so values that
        // differ by rounding alone do not print the same.
        bundles << QStringLiteral("%1 {%2} %3")
                       .arg(rankNames.key(bundle.rank), units.join(QStringLiteral(", ")))
                       .arg(bundle.value, 0, 'g', 17);
    }
    QStringList left;
    for (const auto& [id, count] : result.leftovers) {
        left << QStringLiteral("%1:%2").arg(nameOf(id)).arg(count);
    }
    return (bundles.join(QStringLiteral(" | ")) + QStringLiteral(" ; left ") + left.join(u' ')).toStdString();
}

// Puts n in the leading field, so for n from 0 up the text order of the identifiers follows n. The
// fixed fields give the version and variant bits of a version 4 UUID.
QUuid idOf(int n)
{
    return QUuid(static_cast<uint>(n), 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0);
}

// The prize maker as plainly as it can be said: every unit its own entry in one list. Slow on large
// quantities, and the yardstick for the maker that takes each product's units as one run.
Result unitByUnit(const std::vector<Input>& inputs, std::vector<PrizeRank> ranks, double bonus)
{
    Result result;
    std::vector<Input> units;
    for (const Input& input : inputs) {
        // A zero or negative quantity adds no unit.
        for (qint64 i = 0; i < input.quantity; ++i) {
            units.push_back(input);
        }
    }
    if (ranks.empty()) {
        for (const Input& unit : units) {
            ++result.leftovers[unit.id];
        }
        return result;
    }
    // Sorting over reverse iterators gives descending order, so index 0 is the highest rank, the
    // one the bonus applies to.
    std::sort(ranks.rbegin(), ranks.rend());
    // Dearest first, with ties broken by the text of the identifier. Units that still compare
    // equal are of the same product, so the units of a product stay together.
    std::stable_sort(units.begin(), units.end(), [](const Input& a, const Input& b) {
        return a.unitPrice > b.unitPrice || (a.unitPrice == b.unitPrice && uuidText(a.id) < uuidText(b.id));
    });
    double total = 0;
    for (const Input& unit : units) {
        total += unit.unitPrice;
    }
    std::vector<double> weights(ranks.size());
    double weightSum = 0;
    for (std::size_t k = 0; k < ranks.size(); ++k) {
        // With the highest rank drawn twice, the bonus still goes to the first of the two drafts
        // alone.
        weights[k] = PrizeMaker::weight(ranks[k]) * (k == 0 ? bonus : 1.0);
        weightSum += weights[k];
    }
    const std::size_t n = ranks.size();
    std::vector<std::map<QUuid, qint64>> held(n);
    std::vector<qint64> count(n, 0);
    std::vector<double> value(n, 0.0);
    // The number of units a draft should have before value decides: two for the first draft when
    // there is a bonus, otherwise one.
    const auto minimum = [&](std::size_t k) {
        return k == 0 && bonus > 1 ? 2 : 1;
    };
    for (std::size_t p = 0; p < units.size(); ++p) {
        const Input& unit = units[p];
        // Units missing to bring each draft up to two. Two drafts holding 3 and 1 need 1, since
        // the surplus of one does not offset the shortage of another.
        qint64 need = 0;
        for (std::size_t k = 0; k < n; ++k) {
            need += std::max<qint64>(0, 2 - count[k]);
        }
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < n; ++k) {
            // A draft takes at most six units and at most one of each product.
            if (count[k] <= 5 && !held[k].contains(unit.id)) {
                open.push_back(k);
            }
        }
        // Once the units left, this one included, barely cover the need, drafts that already have
        // two step aside. With drafts of 3 and 1 and one unit left, need is 1, so just the second
        // stays open. If no open draft is short, the list is kept as it is.
        if (need >= static_cast<qint64>(units.size() - p) &&
            std::any_of(open.begin(), open.end(), [&](std::size_t k) { return count[k] <= 1; })) {
            std::erase_if(open, [&](std::size_t k) { return count[k] > 1; });
        }
        // For example, five units of one product and one rank: the first is placed, and the other
        // four find the draft already holding that product.
        if (open.empty()) {
            ++result.leftovers[unit.id];
            continue;
        }
        std::size_t chosen = open[0];
        for (std::size_t k : open) {
            // Drafts below their minimum go first, then the one furthest below its weighted share
            // of the total value, then the one with fewer units. Strict comparisons leave a full
            // tie with the lower index. Gaps are compared for exact equality, so another order of
            // multiplying and dividing could round differently and change a winner.
            const bool kBelow = count[k] < minimum(k);
            const bool chosenBelow = count[chosen] < minimum(chosen);
            const double kGap = weights[k] * total / weightSum - value[k];
            const double chosenGap = weights[chosen] * total / weightSum - value[chosen];
            if ((kBelow && !chosenBelow) ||
                (kBelow == chosenBelow && (kGap > chosenGap || (kGap == chosenGap && count[k] < count[chosen])))) {
                chosen = k;
            }
        }
        ++held[chosen][unit.id];
        ++count[chosen];
        value[chosen] += unit.unitPrice;
    }
    // Drafts are handed to ranks by the value they reached, not by the rank they were filled for.
    // If draft 1 ends at 12 and draft 0 at 10, the highest rank receives draft 1. The stable sort
    // keeps draft order when values are equal.
    std::vector<std::size_t> byValue(n);
    std::iota(byValue.begin(), byValue.end(), 0);
    std::stable_sort(byValue.begin(), byValue.end(), [&](std::size_t a, std::size_t b) { return value[a] > value[b]; });
    for (std::size_t k = 0; k < n; ++k) {
        result.bundles.push_back({.rank = ranks[k], .units = held[byValue[k]], .value = value[byValue[k]]});
    }
    return result;
}
} // namespace

class PrizeMakerCase : public ::testing::TestWithParam<const char*>
{};

TEST_P(PrizeMakerCase, MakesTheExpectedBundlesAndLeftovers)
{
    const MakerCase loaded = loadCase(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(loaded.inputs.empty());
    const Result result = PrizeMaker::make(loaded.inputs, loaded.ranks, loaded.bonus);
    // Compares the readable text first, so that a failure shows the bundles by product name; the
    // next line compares the results themselves.
    EXPECT_EQ(describe(result, loaded.ids), describe(loaded.expected, loaded.ids));
    EXPECT_EQ(result, loaded.expected);
}

// Each value is the name of a folder of case files. Test names may hold just letters, digits and
// underscores, so the hyphens are replaced.
INSTANTIATE_TEST_SUITE_P(
    PrizeMaker,
    PrizeMakerCase,
    ::testing::Values("worked-example", "equal-prices-by-id-text", "ten-products-one-rank", "a-billion-units"),
    [](const ::testing::TestParamInfo<const char*>& param) {
        return QString::fromLatin1(param.param).replace(u'-', u'_').toStdString();
    });

TEST(PrizeMaker, WithoutRanksEveryUnitIsLeftOver)
{
    const Result result = PrizeMaker::make(
        {{.id = idOf(1), .quantity = 3}, {.id = idOf(2), .quantity = 0}, {.id = idOf(3), .quantity = -2}}, {}, 1.5);
    EXPECT_TRUE(result.bundles.empty());
    // The products with quantities 0 and -2 get no entry at all, not an entry of zero.
    EXPECT_EQ(result.leftovers, (std::map<QUuid, qint64>{{idOf(1), 3}}));
}

TEST(PrizeMaker, WithoutUnitsEveryRankGetsAnEmptyBundle)
{
    // A product without a quantity must act like no product. The ranks are passed lowest first and
    // come back highest first.
    for (const std::vector<Input>& inputs : {std::vector<Input>{}, std::vector<Input>{{.id = idOf(1)}}}) {
        const Result result = PrizeMaker::make(inputs, {PrizeRank::oneLine, PrizeRank::fullCard}, 1.0);
        ASSERT_EQ(result.bundles.size(), 2u);
        EXPECT_EQ(result.bundles[0], (PrizeMaker::Bundle{.rank = PrizeRank::fullCard}));
        EXPECT_EQ(result.bundles[1], (PrizeMaker::Bundle{.rank = PrizeRank::oneLine}));
        EXPECT_TRUE(result.leftovers.empty());
    }
}

TEST(PrizeMaker, ABundleHoldsOneUnitOfAProduct)
{
    const Result result =
        PrizeMaker::make({{.id = idOf(1), .quantity = 5, .unitPrice = 3.0}}, {PrizeRank::fullCard}, 1.0);
    ASSERT_EQ(result.bundles.size(), 1u);
    EXPECT_EQ(result.bundles[0].units, (std::map<QUuid, qint64>{{idOf(1), 1}}));
    EXPECT_EQ(result.leftovers, (std::map<QUuid, qint64>{{idOf(1), 4}}));
    EXPECT_EQ(result.placedUnits(), 1);
    EXPECT_EQ(result.leftoverUnits(), 4);
}

TEST(PrizeMaker, QuantitiesUpToTheLargestIntegerAreCountedWithoutOverflow)
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    const Result result = PrizeMaker::make({{.id = idOf(1), .quantity = largest, .unitPrice = 1.0},
                                            {.id = idOf(2), .quantity = largest, .unitPrice = 2.0}},
                                           {PrizeRank::oneLine, PrizeRank::fullCard},
                                           1.0);
    // Two bundles each take one unit of both products, which makes 4 placed and 2 gone from each
    // quantity. The leftovers together exceed the integer range, so leftoverUnits() stops at the
    // largest value instead of wrapping.
    EXPECT_EQ(result.placedUnits(), 4);
    EXPECT_EQ(result.leftovers, (std::map<QUuid, qint64>{{idOf(1), largest - 2}, {idOf(2), largest - 2}}));
    EXPECT_EQ(result.leftoverUnits(), largest);
}

TEST(PrizeMaker, TheBonusGivesTheHighestRankTwoUnitsFirst)
{
    const std::vector<Input> inputs{{.id = idOf(1), .quantity = 1, .unitPrice = 8.0},
                                    {.id = idOf(2), .quantity = 1, .unitPrice = 6.0}};
    const std::vector<PrizeRank> ranks{PrizeRank::oneLine, PrizeRank::fullCardOnly};

    // Without a bonus, the first draft meets its minimum of one after the product at 8, so the
    // product at 6 goes to the empty draft whatever the gaps are. With the bonus its minimum is
    // two, both drafts are short, and the gap decides.
    const Result plain = PrizeMaker::make(inputs, ranks, 1.0);
    EXPECT_EQ(plain.bundles[0].units, (std::map<QUuid, qint64>{{idOf(1), 1}}));
    EXPECT_EQ(plain.bundles[1].units, (std::map<QUuid, qint64>{{idOf(2), 1}}));

    // Short of its second unit, the first draft wins the second product against a draft with none.
    const Result bonus = PrizeMaker::make(inputs, ranks, 1.5);
    EXPECT_EQ(bonus.bundles[0].units, (std::map<QUuid, qint64>{{idOf(1), 1}, {idOf(2), 1}}));
    EXPECT_TRUE(bonus.bundles[1].units.empty());
}

TEST(PrizeMaker, RunsOfUnitsShareOutAsUnitByUnit)
{
    // Prices drawn from a few values so that ties of price, of gap and of value all happen.
    const double prices[] = {0.0, 0.1, 0.3, 1.5, 2.0, 2.0, 4.2, 10.0, 33.3};
    const PrizeRank ranks[] = {
        PrizeRank::oneLine, PrizeRank::twoLines, PrizeRank::unlucky, PrizeRank::fullCard, PrizeRank::fullCardOnly};
    // A fixed seed gives the same rounds on each run. The engine's sequence is set by the C++
    // standard, and a plain remainder avoids the library distributions, whose results may differ
    // between implementations.
    std::mt19937 random(20261219);
    const auto pick = [&](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    for (int round = 0; round < 400; ++round) {
        std::vector<Input> inputs;
        std::set<int> ids;
        for (int i = pick(9); i > 0; --i) {
            const int id = pick(1000);
            if (ids.insert(id).second) {
                // Quantities run from -1 to 10, so rounds also meet products with nothing to
                // share. Repeated identifiers were skipped above, because both makers count units
                // by identifier. The argument of pick must match the length of the price table.
                inputs.push_back({.id = idOf(id), .quantity = pick(12) - 1, .unitPrice = prices[pick(9)]});
            }
        }
        std::vector<PrizeRank> drawRanks;
        for (int i = pick(10); i > 0; --i) {
            drawRanks.push_back(ranks[pick(5)]);
        }
        const double bonus = pick(2) == 0 ? 1.0 : 1.5;
        const Result expected = unitByUnit(inputs, drawRanks, bonus);
        const Result result = PrizeMaker::make(inputs, drawRanks, bonus);
        ASSERT_EQ(result, expected) << "round " << round << ": " << describe(result) << " against "
                                    << describe(expected);
    }
}

TEST(PrizeMaker, ExpensiveThreshold)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Zero and negative prices are ignored, and with none left the threshold is infinite, so that
    // no finite price reaches it. A threshold below 10 is raised to 10, as with the single price
    // 3. In the two longest lists the result is the second highest price, 30 and 70.
    const struct
    {
        std::vector<double> prices;
        double threshold;
    } cases[] = {
        {{}, infinity},
        {{0.0, -2.0}, infinity},
        {{3.0}, 10.0},
        {{25.0}, 25.0},
        {{8.0, 2.0, 6.0, 4.0}, 10.0},
        {{45.0, 5.0, 30.0, 12.0, 20.0, 0.0}, 30.0},
        {{10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0}, 70.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrizeMaker::expensiveThreshold(c.prices), c.threshold) << c.prices.size();
    }
}
