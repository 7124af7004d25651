#include "documents/JournalDocument.h"

#include "PdfProbe.h"
#include "documents/StyledText.h"
#include "model/GameNight.h"
#include "model/LogEntry.h"
#include "model/ObjectContext.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

namespace
{
struct Line
{
    QString text;
    double pointSize;
    QFont::Weight weight;
    bool grey;
};

std::vector<Line> linesOf(const StyledText& text)
{
    std::vector<Line> lines;
    for (const StyledParagraph& paragraph : text.paragraphs()) {
        lines.push_back({paragraph.text,
                         paragraph.style.pointSize,
                         paragraph.style.weight,
                         paragraph.style.colour != QColor(Qt::black)});
    }
    return lines;
}

void expectLines(const StyledText& text, const std::vector<Line>& expected)
{
    const std::vector<Line> actual = linesOf(text);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text) << "line " << i;
        EXPECT_EQ(actual[i].pointSize, expected[i].pointSize) << "line " << i;
        EXPECT_EQ(actual[i].weight, expected[i].weight) << "line " << i;
        EXPECT_EQ(actual[i].grey, expected[i].grey) << "line " << i;
    }
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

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
        night = context.make<GameNight>(text("Loto de printemps"), text("Salle des fêtes"), at(14, 20, 30), false);
        context.insert(night);
    }

    LogEntry* addEntry(const char* kindRaw, const QString& label, const QDateTime& when,
                       std::optional<qint64> gameNumber = std::nullopt)
    {
        const qint64 sequence = night->logCounter() + 1;
        night->setLogCounter(sequence);
        LogEntry* entry = context.make<LogEntry>(LogEventKind::program, label, sequence, nullptr, when);
        entry->setKindRaw(QString::fromLatin1(kindRaw));
        entry->setGameNumber(gameNumber);
        night->appendLog(entry);
        return entry;
    }

    FixedClock clock{at(14, 19, 0)};
    ObjectContext context{clock};
    GameNight* night = nullptr;
};

TEST_F(JournalDocumentTest, EntriesUnderDayHeadingsWithTheirKindsWeight)
{
    addEntry("gameNightCreated", text("Soirée créée"), at(13, 18, 2, 9));
    addEntry("gameStarted", text("Partie 1 commencée"), at(14, 20, 5, 7), 1);
    addEntry("draw", text("Numéro 42"), at(14, 20, 6, 0), 1);
    addEntry("validation", text("Gain validé"), at(14, 20, 31, 15), 1);
    addEntry("mystery", text("Genre inconnu"), at(14, 21, 0, 0), 12);
    addEntry("gameEnded", text("Partie 1 terminée"), at(15, 0, 10, 0), 1);
    // Written later but stamped on an earlier day: the day comes back with a heading of its own.
    addEntry("reopened", text("Soirée rouverte"), at(14, 23, 59, 59));

    expectLines(JournalDocument::journalText(*night),
                {
                    {text("Journal — Loto de printemps"), 22, QFont::Bold, false},
                    {text("Salle des fêtes — 14 mars 2025"), 12, QFont::Normal, true},
                    {text("7 événements"), 10, QFont::Normal, true},
                    {QString(), 6, QFont::Normal, false},
                    {text("Jeudi 13 Mars"), 13, QFont::DemiBold, false},
                    {text("18:02:09\t\tSoirée créée"), 10, QFont::Normal, false},
                    {text("Vendredi 14 Mars"), 13, QFont::DemiBold, false},
                    {text("20:05:07\tP1\tPartie 1 commencée"), 10, QFont::DemiBold, false},
                    {text("20:06:00\tP1\tNuméro 42"), 10, QFont::Normal, false},
                    {text("20:31:15\tP1\tGain validé"), 10, QFont::DemiBold, false},
                    {text("21:00:00\tP12\tGenre inconnu"), 10, QFont::Normal, false},
                    {text("Samedi 15 Mars"), 13, QFont::DemiBold, false},
                    {text("00:10:00\tP1\tPartie 1 terminée"), 10, QFont::DemiBold, false},
                    {text("Vendredi 14 Mars"), 13, QFont::DemiBold, false},
                    {text("23:59:59\t\tSoirée rouverte"), 10, QFont::DemiBold, false},
                });
}

TEST_F(JournalDocumentTest, EntriesFollowTheirSequenceNotTheirListOrder)
{
    LogEntry* later = addEntry("draw", text("deuxième"), at(14, 20, 0));
    LogEntry* earlier = addEntry("draw", text("premier"), at(14, 20, 0));
    later->setSequence(2);
    earlier->setSequence(1);
    const StyledText journal = JournalDocument::journalText(*night);
    ASSERT_EQ(journal.paragraphs().size(), 7u);
    EXPECT_TRUE(journal.paragraphs()[5].text.endsWith(text("premier")));
    EXPECT_TRUE(journal.paragraphs()[6].text.endsWith(text("deuxième")));
}

TEST_F(JournalDocumentTest, CountWordStaysPluralAndEmptyMembersDropFromTheSubtitle)
{
    night->setVenue(QString());
    expectLines(JournalDocument::journalText(*night),
                {
                    {text("Journal — Loto de printemps"), 22, QFont::Bold, false},
                    {text("14 mars 2025"), 12, QFont::Normal, true},
                    {text("0 événements"), 10, QFont::Normal, true},
                    {QString(), 6, QFont::Normal, false},
                });
    addEntry("draw", text("Numéro 7"), at(14, 20, 0));
    EXPECT_EQ(JournalDocument::journalText(*night).paragraphs()[2].text, text("1 événements"));

    // A venue of blanks is kept as stored; a date that is missing is left out.
    night->setVenue(text(" "));
    night->setDate(QDateTime());
    EXPECT_EQ(JournalDocument::journalText(*night).paragraphs()[1].text, text(" "));
}

TEST_F(JournalDocumentTest, PdfPutsTheColumnsOnTheirTabStopsWithoutCredit)
{
    addEntry("gameStarted", text("Partie 1 commencée"), at(14, 20, 5, 7), 1);
    addEntry("program", text("sans partie"), at(14, 20, 6, 0));
    const QString longLabel = text("Très long libellé ") + text("suite ").repeated(40).trimmed();
    addEntry("draw", longLabel, at(14, 20, 7, 0), 3);

    const PdfProbe pdf(JournalDocument::logText(*night), QStringLiteral("journal.pdf"));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), QSizeF(595, 842));
    EXPECT_EQ(pdf.title(), text("Journal — Loto de printemps"));
    EXPECT_EQ(pdf.imageCount(1), 0);
    const QStringList lines = pdf.lines(1, true);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({text("Journal — Loto de printemps"),
                           text("Salle des fêtes — 14 mars 2025"),
                           text("3 événements"),
                           text("Vendredi 14 Mars"),
                           text("20:05:07 P1 Partie 1 commencée")}));
    EXPECT_EQ(lines.last(), text("Journal — Loto de printemps — page 1"));
    EXPECT_FALSE(pdf.text().contains(text("Ludora")));

    EXPECT_NEAR(pdf.word(1, text("20:05:07")).xMin, 50, 1);
    EXPECT_NEAR(pdf.word(1, text("P1")).xMin, 110, 1);
    EXPECT_NEAR(pdf.word(1, text("commencée")).xMin, 160, 60);
    EXPECT_NEAR(pdf.word(1, text("Partie")).xMin, 160, 1);
    EXPECT_NEAR(pdf.word(1, text("sans")).xMin, 160, 1);
    // The wrapped label goes on at the label's column.
    const double firstLineTop = pdf.word(1, text("Très")).yMin;
    EXPECT_NEAR(pdf.word(1, text("Très")).xMin, 160, 1);
    double continuation = 1000;
    for (const PdfProbe::Word& word : pdf.words(1)) {
        if (word.text == text("suite") && word.yMin > firstLineTop + 1) {
            continuation = std::min(continuation, word.xMin);
        }
    }
    EXPECT_NEAR(continuation, 160, 1);
    pdf.renderPng(1);
}
