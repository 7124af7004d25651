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

QString boundedList(const QStringList& items, const QString& separator, qsizetype limit)
{
    QString text;
    qsizetype listed = 0;
    for (const QString& item : items) {
        const qsizetype separation = listed > 0 ? separator.size() : 0;
        if (listed > 0 && text.size() + separation + item.size() > limit) {
            break;
        }
        text += (listed > 0 ? separator : QString()) + item;
        ++listed;
    }
    const qsizetype left = items.size() - listed;
    if (left > 0) {
        text +=
            QStringLiteral(" … et %1 %2").arg(left).arg(left >= 2 ? QStringLiteral("autres") : QStringLiteral("autre"));
    }
    return text;
}
