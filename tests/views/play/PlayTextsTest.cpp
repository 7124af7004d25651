/*
 * Checks the wording and colours that the play views take from plain functions: numbers in French,
 * ranks, the countdown, winner labels, target styles and grid cell labels. Most cases are tables
 * of input and expected output, passed straight to the function. Winner labels need model objects,
 * so that test alone builds an engine harness and makes its claims in the harness's context.
 */
#include "views/play/PlayTexts.h"

#include "model/Claim.h"
#include "model/ObjectContext.h"
#include "views/look/AdminTheme.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"

TEST(PlayTextsTest, NumbersInFrenchWords)
{
    // The values sit where French changes its pattern: 71 and 77 build on sixty, 81 and 91 drop
    // the "et" of 21 and 61, and 80 alone takes a final "s". From 100 the function gives digits.
    const std::vector<std::pair<qint64, const char*>> cases = {
        {1, "un"},
        {16, "seize"},
        {17, "dix-sept"},
        {21, "vingt-et-un"},
        {22, "vingt-deux"},
        {30, "trente"},
        {61, "soixante-et-un"},
        {70, "soixante-dix"},
        {71, "soixante-et-onze"},
        {77, "soixante-dix-sept"},
        {80, "quatre-vingts"},
        {81, "quatre-vingt-un"},
        {90, "quatre-vingt-dix"},
        {91, "quatre-vingt-onze"},
        {99, "quatre-vingt-dix-neuf"},
        {100, "100"},
    };
    for (const auto& [number, words] : cases) {
        EXPECT_EQ(frenchNumberWords(number), QString::fromUtf8(words)) << number;
    }
}

TEST(PlayTextsTest, RanksAndCountdown)
{
    EXPECT_EQ(rankText(1), QStringLiteral("1er"));
    EXPECT_EQ(rankText(2), QStringLiteral("2e"));
    EXPECT_EQ(rankText(12), QStringLiteral("12e"));
    // Fractions round up, so 0.3 still shows 1 and 0 appears once the time is gone; a negative
    // rest of -2 is held at 0.
    const std::vector<std::pair<double, qint64>> countdown = {{10.0, 10}, {9.5, 10}, {1.2, 2}, {0.3, 1}, {-2, 0}};
    for (const auto& [remaining, shown] : countdown) {
        EXPECT_EQ(countdownSeconds(remaining), shown) << remaining;
    }
}

TEST(PlayTextsTest, WinnerLabelsAreTrimmedAndKeptAsTyped)
{
    EngineHarness h;
    // A field of blanks counts as empty: " " with a tab gives "gagnant", the same as no name and
    // no table.
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {" Julie\t", " 4 ", "Julie, table 4"},
        {"Julie", "", "Julie"},
        {"", "4", "table 4"},
        {" ", "\t", "gagnant"},
        {"<b>x</b>", "", "<b>x</b>"},
    };
    for (const auto& [name, table, label] : cases) {
        Claim* claim = h.context().make<Claim>(nullptr);
        claim->setName(QString::fromUtf8(name));
        claim->setTable(QString::fromUtf8(table));
        EXPECT_EQ(claimWinnerLabel(*claim), QString::fromUtf8(label));
    }
}

TEST(PlayTextsTest, TargetStylesAndCellLabels)
{
    const AdminTheme& theme = adminTheme(AdminThemeChoice::classic);
    EXPECT_EQ(targetStyle(std::nullopt, 3, theme), (TargetStyle{theme.primary, theme.onAccent, 0}));
    EXPECT_EQ(targetStyle(0, 1, theme), (TargetStyle{theme.primary, theme.onAccent, 0}));
    EXPECT_EQ(targetStyle(0, 3, theme), (TargetStyle{theme.primaryLight, theme.ink, 1}));
    EXPECT_EQ(targetStyle(1, 3, theme), (TargetStyle{theme.primary, theme.onAccent, 2}));
    // Index 5 is past the last of three targets and takes the last style, with 3 as its count,
    // instead of failing.
    EXPECT_EQ(targetStyle(5, 3, theme), (TargetStyle{theme.primaryDark, theme.onAccent, 3}));

    GridData data;
    data.drawn = {12, 42, 50};
    data.latest = 12;
    // The values are indexes into targetLabels: 42 maps to 1, hence "2 lignes". For 50 the index 4
    // has no label among the three, so its text stops at "sorti".
    data.targetOf = {{12, 0}, {42, 1}, {50, 4}};
    data.targetLabels = {QStringLiteral("1 ligne"), QStringLiteral("2 lignes"), QStringLiteral("carton plein")};
    EXPECT_EQ(gridCellLabel(42, data), QStringLiteral("42, sorti, pendant 2 lignes"));
    EXPECT_EQ(gridCellLabel(12, data), QStringLiteral("12, dernier numéro sorti, pendant 1 ligne"));
    EXPECT_EQ(gridCellLabel(50, data), QStringLiteral("50, sorti"));
    EXPECT_EQ(gridCellLabel(7, data), QStringLiteral("7, dans le bol"));
}
