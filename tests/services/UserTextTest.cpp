/*
 * Checks three ways of shortening text for display: a joined list that counts what it leaves out,
 * a single line, and a short paragraph. Each test runs a table of small cases, then an oversized
 * input to show that the result stays bounded. The single line is cut without a mark, while the
 * list and the paragraph show an ellipsis where something is missing.
 */
#include "services/UserText.h"

#include <gtest/gtest.h>

TEST(UserText, ABoundedListKeepsTheFirstItemsAndCountsTheRest)
{
    // The limit covers the joined items only, not the closing count: "L1, L2, L3" is exactly 10
    // characters and fits, but at a limit of 9 only "L1, L2" remains and 3 items are counted.
    const struct
    {
        QStringList items;
        qsizetype limit;
        QString listed;
    } cases[] = {
        {{}, 10, QString()},
        {{"L1", "L2", "L3"}, 10, "L1, L2, L3"},
        {{"L1", "L2", "L3", "L4"}, 10, "L1, L2, L3 … et 1 autre"},
        {{"L1", "L2", "L3", "L4", "L5"}, 9, "L1, L2 … et 3 autres"},
        // The first item stands even when it alone is past the limit.
        {{QString(30, u'x'), "L2"}, 10, QString(30, u'x') + " … et 1 autre"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boundedList(c.items, QStringLiteral(", "), c.limit), c.listed) << c.listed.toStdString();
    }

    QStringList many;
    for (int n = 1; n <= 20000; ++n) {
        many.append(QStringLiteral("L%1").arg(n));
    }
    const QString flood = boundedList(many, QStringLiteral(", "));
    // The 30 extra characters leave room for the closing count, which comes on top of the limit.
    EXPECT_LE(flood.size(), journalListLimit + 30);
    EXPECT_TRUE(flood.startsWith(QStringLiteral("L1, L2, ")));
    EXPECT_TRUE(flood.endsWith(QStringLiteral(" autres")));
}

TEST(UserText, AServerLineHasNoLineBreakNorControlCharacterAndIsBounded)
{
    // A run of breaks or control characters becomes one space, and the ends are not trimmed. The
    // literal is split after \x01 because the e would otherwise be read as another hexadecimal
    // digit.
    const struct
    {
        QString text;
        QString line;
    } cases[] = {
        {"budget", "budget"},
        {"a\nb\r\nc\td\x01"
         "e",
         "a b c d e"},
        {QStringLiteral("ligne\u2028séparée\u2029paragraphe\u0085fin\u000b\u000c."), "ligne séparée paragraphe fin ."},
        {"\n\n\nx\n\n", " x "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serverLine(c.text), c.line) << c.line.toStdString();
    }

    // A code of 100 line breaks between 100 letters.
    const QString flood = QStringLiteral("x\n").repeated(100);
    EXPECT_EQ(serverLine(flood), QStringLiteral("x ").repeated(100));
    EXPECT_EQ(serverLine(flood.repeated(50)).size(), outsideTextLimit);
    EXPECT_EQ(serverLine(QString(5000, u'a'), 80), QString(80, u'a'));
}

TEST(UserText, AServerParagraphKeepsAFewLinesWithinItsBound)
{
    // Blank lines, including one holding just a control character, do not count towards the four
    // that are kept. The ellipsis appears only when a fifth line with content is dropped.
    const struct
    {
        QString text;
        QString paragraph;
    } cases[] = {
        {"", ""},
        {"  Vérifiez le prix.\n", "Vérifiez le prix."},
        {"Un.\r\n\r\n  Deux.\u2029Trois\tsans tab.", "Un.\nDeux.\nTrois sans tab."},
        {"1\n2\n3\n4", "1\n2\n3\n4"},
        {"1\n2\n3\n4\n5", "1\n2\n3\n4…"},
        {"1\n\n\n2\n \n3\n\x01\n4\n\n", "1\n2\n3\n4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serverParagraph(c.text), c.paragraph) << c.paragraph.toStdString();
    }

    // A comment of 500 characters on 199 short lines, and a megabyte on one line.
    const QString lines = QStringLiteral("a\n").repeated(198) + QString(104, u'b');
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(serverParagraph(lines), QStringLiteral("a\na\na\na…"));
    const QString long1 = serverParagraph(QString(1024 * 1024, u'c'));
    // The ellipsis counts within the limit, so the text itself gets one character less.
    EXPECT_EQ(long1.size(), serverCommentLimit);
    EXPECT_TRUE(long1.endsWith(QStringLiteral("c…")));
    // The bound applies to the lines together, not to each one.
    EXPECT_EQ(serverParagraph(QStringLiteral("court\n") + QString(2000, u'c')).size(), serverCommentLimit);
}
