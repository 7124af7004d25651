// What a prize holds and who gave it, as the documents, the hall screen and the export show them.
#include "model/InventoryProduct.h"
#include "model/Prize.h"
#include "model/PrizeItem.h"
#include "model/Text.h"

namespace
{
// Every kind of line break a typed, pasted or dictated text may carry; "\r\n" gives an empty piece between
// its two characters, which is dropped like any other.
bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

QStringList nonBlankLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text.at(i))) {
            const QString line = trimBlanks(text.mid(start, i - start));
            if (!line.isEmpty()) {
                lines.append(line);
            }
            start = i + 1;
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
