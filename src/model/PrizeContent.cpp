// What a prize holds and who gave it, as the documents, the hall screen and the export show them.
#include "model/InventoryProduct.h"
#include "model/LineSplit.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Text.h"

namespace
{
QStringList nonBlankLines(const QString& text)
{
    QStringList lines;
    for (const QString& piece : splitLines(text)) {
        const QString line = trimBlanks(piece);
        if (!line.isEmpty()) {
            lines.append(line);
        }
    }
    return lines;
}
} // namespace

QStringList Prize::contentLines() const
{
    if (m_items.empty()) {
        return nonBlankLines(m_details);
    }
    QStringList lines;
    for (const PrizeItem* item : sortedItems()) {
        lines.append(item->contentLine());
    }
    return lines;
}

QString Prize::effectiveDonor() const
{
    // In the items' own order, each partner once.
    QStringList donors;
    for (const PrizeItem* item : m_items) {
        const QString donor = item->product() ? trimBlanks(item->product()->donor()) : QString();
        if (!donor.isEmpty() && !donors.contains(donor)) {
            donors.append(donor);
        }
    }
    return donors.isEmpty() ? m_donor : donors.join(QStringLiteral(", "));
}
