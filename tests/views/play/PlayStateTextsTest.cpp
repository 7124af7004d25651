/*
 * Checks the functions that turn seconds, counts and target kinds into the French texts of the
 * play page. They are called directly with plain values, without a window or an engine, so the
 * edge cases are cheap to state here.
 */
#include "views/play/PlayStateTexts.h"

#include <gtest/gtest.h>

TEST(PlayStateTextsTest, IntermissionClocks)
{
    const QDateTime start(QDate(2026, 3, 14), QTime(21, 0), Qt::UTC);
    // Whole seconds are cut off, not rounded: 61,999 ms gives 61. A time before the start gives 0
    // and not a negative number.
    EXPECT_EQ(elapsedSeconds(start, start.addMSecs(900)), 0);
    EXPECT_EQ(elapsedSeconds(start, start.addMSecs(-5000)), 0);
    EXPECT_EQ(elapsedSeconds(start, start.addMSecs(61'999)), 61);
    // Minutes are not folded into hours: 7,503 s is 125 × 60 + 3.
    const std::vector<std::tuple<qint64, const char*, const char*>> clocks{
        {0, "00:00", "Entracte depuis 0 minutes 0 secondes"},
        {61, "01:01", "Entracte depuis 1 minutes 1 secondes"},
        {7503, "125:03", "Entracte depuis 125 minutes 3 secondes"},
    };
    for (const auto& [seconds, text, spoken] : clocks) {
        EXPECT_EQ(intermissionClockText(seconds), QString::fromUtf8(text));
        EXPECT_EQ(intermissionClockAccessibleName(seconds), QString::fromUtf8(spoken));
    }
    // The first argument is the rank of the intermission, written 1er for one and 3e for three.
    // 725 s is 12 × 60 + 5.
    EXPECT_EQ(intermissionTotalText(1, 7503), QStringLiteral("Cumul des entractes : 02:05:03 (1er entracte)"));
    EXPECT_EQ(intermissionTotalText(3, 725), QStringLiteral("Cumul des entractes : 00:12:05 (3e entracte)"));
}

TEST(PlayStateTextsTest, SponsorsMinimumNote)
{
    const SymbolText reached{QStringLiteral("checkmark.circle.fill"),
                             QStringLiteral("Affichage minimum atteint pour chaque logo de sponsor")};
    // No remaining time, zero and a negative one all mean that the minimum is reached.
    EXPECT_EQ(sponsorMinimumNote(std::nullopt), reached);
    EXPECT_EQ(sponsorMinimumNote(0), reached);
    EXPECT_EQ(sponsorMinimumNote(-60), reached);
    EXPECT_EQ(sponsorMinimumNote(75),
              (SymbolText{QStringLiteral("hourglass"),
                          QStringLiteral("Affichage minimum des logos de sponsors : encore 01:15")}));
}

TEST(PlayStateTextsTest, MinimumNoteByKind)
{
    // The kind sets the minimum and the second value is what is still missing. At 0 the sentence
    // changes, and a minimum of 1 takes the singular.
    const std::vector<std::tuple<TargetKind, qint64, const char*>> cases{
        {TargetKind::fullCard,
         11,
         "Minimum de 15 numéros pour «\u00A0carton plein\u00A0» : encore 11 avant une annonce"},
        {TargetKind::oneLine, 1, "Minimum de 5 numéros pour «\u00A01 ligne\u00A0» : encore 1 avant une annonce"},
        {TargetKind::twoLines, 0, "Minimum de 10 numéros atteint : un gain peut être validé"},
        {TargetKind::unlucky, 1, "Minimum de 1 numéro pour «\u00A0malchanceux\u00A0» : encore 1 avant une annonce"},
        {TargetKind::unlucky, 0, "Minimum de 1 numéro atteint : un gain peut être validé"},
    };
    for (const auto& [kind, needed, text] : cases) {
        EXPECT_EQ(minimumNoteText(kind, needed), QString::fromUtf8(text));
    }
}
