/*
 * Checks names that come from elsewhere and makes free text fit for a file name.
 */
#include "model/FileName.h"

#include <QTextBoundaryFinder>

bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(u'\0'));
}

QString cleanedNamePart(const QString& text, bool colonsToo, qsizetype maxBytes)
{
    QString cleaned = text;
    for (QChar& c : cleaned) {
        if (c == u'/' || c == u'\\' || (colonsToo && c == u':')) {
            // Replaced before measuring, so the limit applies to the final text.
            c = u'-';
        } else if (c.category() == QChar::Other_Control) {
            c = u' ';
        }
    }
    if (cleaned.toUtf8().size() <= maxBytes) {
        return cleaned;
    }
    // The longest run of whole characters (grapheme clusters) that fits.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, cleaned);
    // With `maxBytes` 3, "été" takes 2 + 1 + 2 bytes: "ét" fits with 3, the next step reaches 5,
    // and the cut falls at 2. If even the first character is too long, the result is empty.
    qsizetype end = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        if (QStringView(cleaned).left(next).toUtf8().size() > maxBytes) {
            break;
        }
        end = next;
    }
    return cleaned.left(end);
}
