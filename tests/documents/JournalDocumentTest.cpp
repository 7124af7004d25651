/*
 * Checks the journal of a loto night in two forms: as styled paragraphs compared by text, size and
 * weight, and as a PDF read back through PdfProbe for its words and their positions. The fixture
 * makes one night in an ObjectContext, and addEntry fills its log with sequence numbers drawn from
 * the night's own counter. JournalDocument reads the night as it stands at the call, so entries
 * and changes must come before the call they are meant to affect.
 */
#include "documents/JournalDocument.h"

#include "documents/StyledText.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include "PdfProbe.h"
#include "StyledLines.h"

namespace
{
// Local times, so that the texts do not depend on the machine's time zone.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second));
}
} // namespace

class JournalDocumentTest : public ::testing::Test
{
protected:
    JournalDocumentTest()
    {
        night = context.make<GameNight>(utf8("Loto de printemps"), utf8("Salle des fêtes"), at(14, 20, 30), false);
        context.insert(night);
    }

    LogEntry* addEntry(const char* kindRaw,
                       const QString& label,
                       const QDateTime& when,
                       std::optional<qint64> gameNumber = std::nullopt)
    {
        // The new number is stored back at once, so sequences rise in call order: 1 for the first
        // entry of a test that starts from a counter of 0, then 2, and so on.
        const qint64 sequence = night->logCounter() + 1;
        night->setLogCounter(sequence);
        LogEntry* entry = context.make<LogEntry>(LogEventKind::program, label, sequence, nullptr, when);
        // The raw text replaces the kind given to the constructor, so that a test can store a word
        // such as "mystery" and see how an unfamiliar kind is printed.
        entry->setKindRaw(QString::fromLatin1(kindRaw));
        entry->setGameNumber(gameNumber);
        night->appendLog(entry);
        return entry;
    }

    // Members are built in the order they are declared, and the context takes the clock in its
    // initialiser, so the clock has to stay above it.
    FixedClock clock{at(14, 19, 0)};
    ObjectContext context{clock};
    GameNight* night = nullptr;
};

TEST_F(JournalDocumentTest, EntriesUnderDayHeadingsWithTheirKindsWeight)
{
    addEntry("gameNightCreated", utf8("Soirée créée"), at(13, 18, 2, 9));
    addEntry("gameStarted", utf8("Partie 1 commencée"), at(14, 20, 5, 7), 1);
    addEntry("draw", utf8("Numéro 42"), at(14, 20, 6, 0), 1);
    addEntry("validation", utf8("Gain validé"), at(14, 20, 31, 15), 1);
    addEntry("mystery", utf8("Genre inconnu"), at(14, 21, 0, 0), 12);
    addEntry("gameEnded", utf8("Partie 1 terminée"), at(15, 0, 10, 0), 1);
    // Written later but stamped on an earlier day: the day comes back with a heading of its own.
    addEntry("reopened", utf8("Soirée rouverte"), at(14, 23, 59, 59));

    // Fifteen paragraphs: four of header (the last one empty), four day headings and seven
    // entries. An entry without a game number keeps its empty column, hence the two tabs in a row
    // after 18:02:09. Friday has two headings because one is written whenever the day differs from
    // that of the entry before.
    expectLines(JournalDocument::journalText(*night),
                {
                    {utf8("Journal — Loto de printemps"), 22, QFont::Bold, false},
                    {utf8("Salle des fêtes — 14 mars 2025"), 12, QFont::Normal, true},
                    {utf8("7 événements"), 10, QFont::Normal, true},
                    {QString(), 6, QFont::Normal, false},
                    {utf8("Jeudi 13 Mars"), 13, QFont::DemiBold, false},
                    {utf8("18:02:09\t\tSoirée créée"), 10, QFont::Normal, false},
                    {utf8("Vendredi 14 Mars"), 13, QFont::DemiBold, false},
                    {utf8("20:05:07\tP1\tPartie 1 commencée"), 10, QFont::DemiBold, false},
                    {utf8("20:06:00\tP1\tNuméro 42"), 10, QFont::Normal, false},
                    {utf8("20:31:15\tP1\tGain validé"), 10, QFont::DemiBold, false},
                    {utf8("21:00:00\tP12\tGenre inconnu"), 10, QFont::Normal, false},
                    {utf8("Samedi 15 Mars"), 13, QFont::DemiBold, false},
                    {utf8("00:10:00\tP1\tPartie 1 terminée"), 10, QFont::DemiBold, false},
                    {utf8("Vendredi 14 Mars"), 13, QFont::DemiBold, false},
                    {utf8("23:59:59\t\tSoirée rouverte"), 10, QFont::DemiBold, false},
                });
}

TEST_F(JournalDocumentTest, EntriesFollowTheirSequenceNotTheirListOrder)
{
    LogEntry* later = addEntry("draw", utf8("deuxième"), at(14, 20, 0));
    LogEntry* earlier = addEntry("draw", utf8("premier"), at(14, 20, 0));
    // Both entries have the same time, so only the sequence can decide. The numbers are swapped
    // against the order of insertion: a journal that followed the list would put "deuxième" first.
    later->setSequence(2);
    earlier->setSequence(1);
    const StyledText journal = JournalDocument::journalText(*night);
    // Four header paragraphs, one day heading and two entries make 7, so the entries sit at
    // indexes 5 and 6. The assertion stops the test before it could index past the end.
    ASSERT_EQ(journal.paragraphs().size(), 7u);
    EXPECT_TRUE(journal.paragraphs()[5].text.endsWith(utf8("premier")));
    EXPECT_TRUE(journal.paragraphs()[6].text.endsWith(utf8("deuxième")));
}

TEST_F(JournalDocumentTest, CountWordStaysPluralAndEmptyMembersDropFromTheSubtitle)
{
    night->setVenue(QString());
    // Without a venue the dash goes too, and the subtitle is the date alone. An empty log still
    // gives the four header paragraphs, but no day heading.
    expectLines(JournalDocument::journalText(*night),
                {
                    {utf8("Journal — Loto de printemps"), 22, QFont::Bold, false},
                    {utf8("14 mars 2025"), 12, QFont::Normal, true},
                    {utf8("0 événements"), 10, QFont::Normal, true},
                    {QString(), 6, QFont::Normal, false},
                });
    addEntry("draw", utf8("Numéro 7"), at(14, 20, 0));
    EXPECT_EQ(JournalDocument::journalText(*night).paragraphs()[2].text, utf8("1 événements"));

    // A venue of blanks is kept as stored; a date that is missing is left out.
    night->setVenue(utf8(" "));
    night->setDate(QDateTime());
    EXPECT_EQ(JournalDocument::journalText(*night).paragraphs()[1].text, utf8(" "));
}

TEST_F(JournalDocumentTest, PdfPutsTheColumnsOnTheirTabStopsWithoutCredit)
{
    addEntry("gameStarted", utf8("Partie 1 commencée"), at(14, 20, 5, 7), 1);
    addEntry("program", utf8("sans partie"), at(14, 20, 6, 0));
    // Forty repeated words are far too many for one line, which forces the wrap examined at the
    // end of this test.
    const QString longLabel = utf8("Très long libellé ") + utf8("suite ").repeated(40).trimmed();
    addEntry("draw", longLabel, at(14, 20, 7, 0), 3);

    const PdfProbe pdf(JournalDocument::logText(*night), QStringLiteral("journal.pdf"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(pdf.title(), utf8("Journal — Loto de printemps"));
    EXPECT_EQ(pdf.imageCount(1), 0);
    const QStringList lines = pdf.lines(1, true);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(joined(lines.mid(0, 5)),
              joined({utf8("Journal — Loto de printemps"),
                      utf8("Salle des fêtes — 14 mars 2025"),
                      utf8("3 événements"),
                      utf8("Vendredi 14 Mars"),
                      utf8("20:05:07 P1 Partie 1 commencée")}));
    EXPECT_EQ(lines.last(), utf8("Journal — Loto de printemps — page 1"));
    EXPECT_FALSE(pdf.text().contains(utf8("Ludora")));

    // The three columns start at 50, 110 and 160 points from the left edge.
    EXPECT_NEAR(pdf.word(1, utf8("20:05:07")).xMin, 50, 1);
    EXPECT_NEAR(pdf.word(1, utf8("P1")).xMin, 110, 1);
    // This word follows "Partie 1" in the label, so it starts somewhere to the right of the tab
    // stop, and the wide tolerance of 60 allows for that. The first word of the label is held to 1
    // point.
    EXPECT_NEAR(pdf.word(1, utf8("commencée")).xMin, 160, 60);
    EXPECT_NEAR(pdf.word(1, utf8("Partie")).xMin, 160, 1);
    // This entry has no game, yet its label still starts at 160: the empty column uses up its tab
    // stop.
    EXPECT_NEAR(pdf.word(1, utf8("sans")).xMin, 160, 1);
    // The wrapped label goes on at the label's column.
    const double firstLineTop = pdf.word(1, utf8("Très")).yMin;
    EXPECT_NEAR(pdf.word(1, utf8("Très")).xMin, 160, 1);
    // Looks for the leftmost "suite" below the first line of the label; the 1 point margin keeps
    // out the words of that first line. The start value lies beyond the page's width of 595, so a
    // label that did not wrap would leave 1000 here and fail the check.
    double continuation = 1000;
    for (const PdfProbe::Word& word : pdf.words(1)) {
        if (word.text == utf8("suite") && word.yMin > firstLineTop + 1) {
            continuation = std::min(continuation, word.xMin);
        }
    }
    EXPECT_NEAR(continuation, 160, 1);
    pdf.renderPng(1);
}
