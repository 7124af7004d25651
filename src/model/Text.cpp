/*
 * Trims, cuts, counts and compares text and reads UUIDs, without shared state. The three trims
 * differ only in the predicate they hand to `trimWhere`. Cuts and counts walk grapheme boundaries,
 * because one visible character may take several UTF-16 units.
 */
#include "model/Text.h"

#include "model/Quoted.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace
{
// ASCII only: `QChar::isDigit` would also accept digits of other scripts.
bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}
} // namespace

bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimSpacesAndTabs(const QString& text)
{
    return trimWhere(text, [](QChar c) { return c == u' ' || c == u'\t'; });
}

QString trimBlanks(const QString& text)
{
    return trimWhere(text, isBlank);
}

QString trimWhitespace(const QString& text)
{
    return trimWhere(text, [](QChar c) { return c.isSpace(); });
}

// The no-break spaces keep a guillemet from being separated from the text at a line wrap.
QString quoted(const QString& text)
{
    return QStringLiteral("«\u00A0") + text + QStringLiteral("\u00A0»");
}

QString boundedText(const QString& text, qsizetype limit)
{
    if (text.size() <= limit) {
        return text;
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(limit);
    // With "e" plus a combining accent and a limit of 1, position 1 is inside the cluster, so the
    // cut moves back to 0 and the result is empty.
    if (!characters.isAtBoundary()) {
        characters.toPreviousBoundary();
    }
    return text.left(std::max<qsizetype>(characters.position(), 0));
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(const QString& text)
{
    // Checked first, so that `left` of the layout test below never reads past the end.
    if (text.size() != 36) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text.at(i) != u'-' : !isHexDigit(text.at(i))) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

int compareCodePoints(const QString& a, const QString& b)
{
    // UTF-32, since UTF-16 surrogates would sort U+1F600 before U+FF01.
    const std::u32string ua = a.normalized(QString::NormalizationForm_C).toStdU32String();
    const std::u32string ub = b.normalized(QString::NormalizationForm_C).toStdU32String();
    return ua.compare(ub);
}

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // The finder returns -1 past the end, so an empty text counts 0.
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (qsizetype seen = 0; seen < count; ++seen) {
        position = finder.toNextBoundary();
        // Fewer characters than asked: the whole text. A count of zero or less skips the loop and
        // gives an empty text.
        if (position < 0) {
            return text;
        }
    }
    return text.left(position);
}

QString searchFolded(const QString& text)
{
    // Decomposing first splits "É" into "E" and a separate mark, which the loop can then drop.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            folded.append(c);
        }
    }
    return folded.toCaseFolded();
}

bool containsForSearch(const QString& candidate, const QString& search)
{
    return searchFolded(candidate).contains(searchFolded(search));
}
