/*
 * Cuts a text into lines in one pass, with `start` marking where the current piece begins and `i`
 * looking for the next break.
 */
#include "model/LineSplit.h"

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

namespace
{
// The length of the break at `i`: 2 for CR LF, 1 for any other break, 0 for no break.
qsizetype breakLength(const QString& text, qsizetype i)
{
    if (!isLineBreak(text.at(i))) {
        return 0;
    }
    // The size test comes before at(i + 1), which must not be called past the end when CR is the
    // last character.
    return text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
}
} // namespace

QStringList splitLines(const QString& text, qsizetype maxSplits, bool omitEmpty)
{
    QStringList pieces;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size() && pieces.size() < maxSplits) {
        const qsizetype length = breakLength(text, i);
        if (length == 0) {
            ++i;
            continue;
        }
        if (i > start || !omitEmpty) {
            pieces.append(text.mid(start, i - start));
        }
        i += length;
        start = i;
    }
    // With omitEmpty off, "a\n" gives "a" and a final empty piece; with it on, just "a".
    if (start < text.size() || (!omitEmpty && !text.isEmpty())) {
        pieces.append(text.mid(start));
    }
    return pieces;
}
