/*
 * Checks the enums that are stored or shown as text: raw texts must survive a round trip, near
 * misses must be refused, and labels, predicates and prize ranks must match fixed expectations.
 * Parsing returns an optional, and the caller chooses the fallback. Several tests loop over
 * allCases, so an enumerator added to that list is checked without editing the loop.
 */
#include "model/Vocabularies.h"

#include <gtest/gtest.h>

namespace
{
struct DecodeCase
{
    const char* text;
    const char* expected; // the raw text of the case read back, after the record's default
};

// Parses the text, replaces a failed parse with the fallback, and turns the result back into raw
// text so that failures print readable words. E is deduced from the fallback. For example,
// "OneLine" with TargetKind::fullCard parses to nothing and comes back as "fullCard".
template <class E> QString decodeWithDefault(const char* text, E fallback)
{
    return rawText(fromRawText<E>(QString::fromUtf8(text)).value_or(fallback));
}
} // namespace

TEST(Vocabularies, RawTextsRoundTripExactly)
{
    for (TargetKind k : allCases<TargetKind>()) {
        // Compares an optional with a plain value, so a failed parse counts as a mismatch and
        // needs no separate has_value check.
        EXPECT_EQ(fromRawText<TargetKind>(rawText(k)), k);
    }
    for (LogEventKind k : allCases<LogEventKind>()) {
        EXPECT_EQ(fromRawText<LogEventKind>(rawText(k)), k);
    }
    // The raw text differs from the enumerator's name here, as export is a C++ keyword and can't
    // name an enumerator.
    EXPECT_EQ(rawText(LogEventKind::exportDone), QStringLiteral("export"));
    EXPECT_EQ(rawText(GameFormat::fullCardOnly), QStringLiteral("fullCardOnly"));
    EXPECT_EQ(rawText(TargetStatus::wonOpen), QStringLiteral("wonOpen"));
    EXPECT_EQ(rawText(ClaimStatus::abandoned), QStringLiteral("abandoned"));
    // The loops above see only what allCases lists, so the fixed count catches an entry dropped
    // from it. Adding an event kind to the list means raising this number.
    EXPECT_EQ(allCases<LogEventKind>().size(), 25u);
}

TEST(Vocabularies, NearMissesReadAsTheDefault)
{
    // The fallback is fullCard while the near misses resemble oneLine, so a parser that trimmed
    // spaces or ignored case would return "oneLine" and fail the row.
    const DecodeCase kinds[] = {
        {"oneLine", "oneLine"},
        {"OneLine", "fullCard"},
        {"oneLine ", "fullCard"},
        {" oneLine", "fullCard"},
        {"", "fullCard"},
        {"unlucky", "unlucky"},
    };
    for (const auto& c : kinds) {
        EXPECT_EQ(decodeWithDefault(c.text, TargetKind::fullCard), QString::fromUtf8(c.expected)) << c.text;
    }
    const DecodeCase formats[] = {
        {"unlucky", "unlucky"}, {"unlucky ", "classic"}, {"Classic", "classic"}, {"", "classic"}};
    for (const auto& c : formats) {
        EXPECT_EQ(decodeWithDefault(c.text, GameFormat::classic), QString::fromUtf8(c.expected)) << c.text;
    }
    const DecodeCase nightStatuses[] = {{"closed", "closed"}, {"Closed", "running"}, {"", "running"}};
    for (const auto& c : nightStatuses) {
        EXPECT_EQ(decodeWithDefault(c.text, GameNightStatus::running), QString::fromUtf8(c.expected)) << c.text;
    }
    EXPECT_EQ(decodeWithDefault("finished ", GameStatus::upcoming), QStringLiteral("upcoming"));
    EXPECT_EQ(decodeWithDefault("Skipped", TargetStatus::toPlay), QStringLiteral("toPlay"));
    EXPECT_EQ(decodeWithDefault("VALIDATED", ClaimStatus::inProgress), QStringLiteral("inProgress"));
    EXPECT_FALSE(fromRawText<LogEventKind>(QStringLiteral("Draw")).has_value());
    // A null QString is refused just like the empty but non-null text that the tables above pass
    // in.
    EXPECT_FALSE(fromRawText<LogEventKind>(QString()).has_value());
    EXPECT_FALSE(fromRawText<PublicTheme>(QStringLiteral("Light")).has_value());
}

TEST(Vocabularies, LabelsAndPredicates)
{
    EXPECT_EQ(label(TargetKind::oneLine), QStringLiteral("1 ligne"));
    EXPECT_EQ(label(TargetKind::twoLines), QStringLiteral("2 lignes"));
    EXPECT_EQ(label(TargetKind::fullCard), QStringLiteral("Carton plein"));
    EXPECT_EQ(label(TargetKind::unlucky), QStringLiteral("Malchanceux"));
    EXPECT_EQ(label(GameFormat::classic), QStringLiteral("Classique : 1 ligne, 2 lignes, carton plein"));
    EXPECT_EQ(label(GameFormat::fullCardOnly), QStringLiteral("Carton plein seul"));
    EXPECT_EQ(label(GameFormat::unlucky), QStringLiteral("Malchanceux"));
    EXPECT_EQ(label(GameStatus::notPlayed), QStringLiteral("non jouée"));
    EXPECT_EQ(label(TargetStatus::skipped), QStringLiteral("passée"));

    // Vector equality also fixes the order of the targets. The extra parentheses keep the
    // preprocessor from splitting the braced list at its commas; the single-element list below has
    // none to split.
    EXPECT_EQ(targetKindsOf(GameFormat::classic),
              (std::vector{TargetKind::oneLine, TargetKind::twoLines, TargetKind::fullCard}));
    EXPECT_EQ(targetKindsOf(GameFormat::unlucky), std::vector{TargetKind::unlucky});

    // Comparing against the full condition tests both directions: the two listed statuses must be
    // closed and the others must not. A new status that counts as closed has to be added here as
    // well.
    for (TargetStatus s : allCases<TargetStatus>()) {
        EXPECT_EQ(isClosed(s), s == TargetStatus::closed || s == TargetStatus::skipped);
    }
    for (GameStatus s : allCases<GameStatus>()) {
        EXPECT_EQ(isOver(s), s == GameStatus::finished || s == GameStatus::notPlayed);
    }
}

TEST(Vocabularies, PrizeRanksFollowDeclarationOrder)
{
    // Raw ranks run from 1 to 5, so 0 and 6 are the nearest values outside on either side.
    EXPECT_FALSE(prizeRankFromRaw(0).has_value());
    EXPECT_FALSE(prizeRankFromRaw(6).has_value());
    EXPECT_EQ(prizeRankFromRaw(1), PrizeRank::oneLine);
    EXPECT_EQ(prizeRankFromRaw(5), PrizeRank::fullCardOnly);
    EXPECT_TRUE(PrizeRank::unlucky < PrizeRank::fullCard);
    EXPECT_FALSE(PrizeRank::fullCard < PrizeRank::unlucky);
    EXPECT_TRUE(PrizeRank::fullCardOnly >= PrizeRank::fullCard);
    const auto ranks = allPrizeRanks();
    // is_sorted relies on the rank's operator< and accepts equal neighbours, so this checks the
    // order of the list but not that its entries are distinct.
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));

    // The flag raises fullCard to fullCardOnly, while unlucky keeps its own rank even when the
    // flag is true.
    EXPECT_EQ(prizeRankOf(TargetKind::fullCard, true), PrizeRank::fullCardOnly);
    EXPECT_EQ(prizeRankOf(TargetKind::fullCard, false), PrizeRank::fullCard);
    EXPECT_EQ(prizeRankOf(TargetKind::unlucky, true), PrizeRank::unlucky);
    EXPECT_EQ(prizeRankOf(TargetKind::twoLines, false), PrizeRank::twoLines);
}
