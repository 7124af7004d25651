/*
 * Compares two drafts and tells which of the title and venue are still blank, by the same trimming
 * in both checks.
 */
#include "app/NightDraft.h"

#include "model/Text.h"

bool operator==(const NightDraft& a, const NightDraft& b)
{
    return compareCodePoints(a.title, b.title) == 0 && compareCodePoints(a.venue, b.venue) == 0 && a.date == b.date;
}

bool NightDraft::isComplete(const QString& title, const QString& venue)
{
    return !trimSpacesAndTabs(title).isEmpty() && !trimSpacesAndTabs(venue).isEmpty();
}

QString NightDraft::missingFieldMessage(const QString& title, const QString& venue)
{
    // A filled title means the venue is what is missing, because callers ask only about an
    // incomplete form.
    if (!trimSpacesAndTabs(title).isEmpty()) {
        return QStringLiteral("Saisissez d’abord le lieu du loto");
    }
    if (trimSpacesAndTabs(venue).isEmpty()) {
        return QStringLiteral("Saisissez d’abord le titre et le lieu du loto");
    }
    return QStringLiteral("Saisissez d’abord le titre du loto");
}
