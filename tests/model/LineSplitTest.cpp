/*
 * Checks how a text is cut into lines: which characters break, whether empty pieces are kept, and
 * how a limit on cuts leaves the rest whole.
 */
#include "model/LineSplit.h"

#include <gtest/gtest.h>

TEST(LineSplit, EveryKindOfBreakCutsAndCrLfIsOne)
{
    const QString text = QStringLiteral("a\nb\vc\fd\re\r\nf") + QChar(0x0085) + QStringLiteral("g") + QChar(0x2028) +
                         QStringLiteral("h") + QChar(0x2029) + QStringLiteral("i");
    // CR LF between e and f must count as one break; two would add an empty piece.
    EXPECT_EQ(splitLines(text, unlimitedSplits, false), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    // A no-break space or a tab is no break.
    EXPECT_EQ(splitLines(QStringLiteral("a\tb") + QChar(0x00A0) + QStringLiteral("c")).size(), 1);
}

TEST(LineSplit, EmptyPiecesAndTheLimitOfCuts)
{
    struct Case
    {
        QString text;
        qsizetype maxSplits;
        bool omitEmpty;
        QStringList pieces;
    };
    // With one cut and empties dropped, "\n\na\nb\nc" loses its two leading empty pieces for free,
    // is cut after a and keeps "b\nc". An empty text gives no piece at all, even when empties are
    // kept.
    const Case cases[] = {
        {QStringLiteral("\n\na\n\nb\n"), unlimitedSplits, true, {"a", "b"}},
        {QStringLiteral("\n\na\n\nb\n"), unlimitedSplits, false, {"", "", "a", "", "b", ""}},
        {QStringLiteral("\r\n\r\n"), unlimitedSplits, false, {"", "", ""}},
        {QString(), unlimitedSplits, true, {}},
        {QString(), unlimitedSplits, false, {}},
        {QStringLiteral("\n"), unlimitedSplits, true, {}},
        // After the last cut the rest stays whole, its breaks included; dropped empty pieces are no cuts.
        {QStringLiteral("\n\na\nb\nc"), 1, true, {"a", "b\nc"}},
        {QStringLiteral("a\nb\nc"), 1, false, {"a", "b\nc"}},
        {QStringLiteral("a\n"), 1, false, {"a", ""}},
        {QStringLiteral("a\nb"), 0, true, {"a\nb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.text, c.maxSplits, c.omitEmpty), c.pieces)
            << c.text.toStdString() << " max " << c.maxSplits << " omit " << c.omitEmpty;
    }
}
