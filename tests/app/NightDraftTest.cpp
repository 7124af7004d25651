/*
 * Pins the rules of a draft loto: when its title and venue are filled in, which message names what
 * is missing, and when two drafts count as equal. The first test runs a table through the static
 * checks, and the second changes one field of a draft at a time.
 */
#include "app/NightDraft.h"

#include <gtest/gtest.h>

TEST(NightDraftTest, CompletenessAndTheMissingField)
{
    struct Case
    {
        const char* title;
        const char* venue;
        bool complete;
        const char* message; // asked only while incomplete
    };
    // Spaces and tabs alone count as blank, but a line feed counts as content, so "\n" makes a
    // complete title. When both fields are blank, one message names both.
    const Case cases[] = {
        {"", "", false, "Saisissez d’abord le titre et le lieu du loto"},
        {" \t ", "\t", false, "Saisissez d’abord le titre et le lieu du loto"},
        {"   ", "Salle des fêtes", false, "Saisissez d’abord le titre du loto"},
        {"Loto de Noël", "", false, "Saisissez d’abord le lieu du loto"},
        {"Loto de Noël", " ", false, "Saisissez d’abord le lieu du loto"},
        {"\n", "Salle des fêtes", true, nullptr},
        {" Loto ", "\tSalle\t", true, nullptr},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const QString venue = QString::fromUtf8(c.venue);
        EXPECT_EQ(NightDraft::isComplete(title, venue), c.complete) << c.title << "|" << c.venue;
        if (c.message) {
            EXPECT_EQ(NightDraft::missingFieldMessage(title, venue), QString::fromUtf8(c.message));
        }
    }
}

TEST(NightDraftTest, EqualityIsCanonicalForTextsAndExactForTheInstant)
{
    const QDateTime evening(QDate(2024, 12, 14), QTime(19, 30), Qt::UTC);
    const NightDraft draft{QStringLiteral("Loto de Noël"), QStringLiteral("Salle des fêtes"), evening};

    // "ë" composed against "e" followed by a combining diaeresis.
    NightDraft decomposed = draft;
    decomposed.title = QStringLiteral("Loto de Noe\u0308l");
    EXPECT_EQ(decomposed, draft);

    NightDraft sameInstantElsewhere = draft;
    // 20:30 at one hour ahead of UTC is 19:30 UTC: the same instant, so the drafts are equal
    // although the clock readings differ.
    sameInstantElsewhere.date = evening.toOffsetFromUtc(3600);
    EXPECT_EQ(sameInstantElsewhere, draft);

    NightDraft oneMillisecondLater = draft;
    oneMillisecondLater.date = evening.addMSecs(1);
    EXPECT_NE(oneMillisecondLater, draft);

    NightDraft otherVenue = draft;
    // Only the case of one letter differs, which is enough to make the drafts unequal.
    otherVenue.venue = QStringLiteral("Salle des Fêtes");
    EXPECT_NE(otherVenue, draft);
}
