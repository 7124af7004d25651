#include "services/UserText.h"

QString withCapitalFirst(const QString& text)
{
    const QString first = firstCharacters(text, 1);
    return first.toUpper() + text.mid(first.size());
}

QString journalSafe(const QString& serverText)
{
    return firstCharacters(serverText, outsideTextLimit);
}
