#include "services/UserText.h"

#include <QTextBoundaryFinder>

namespace
{
constexpr qsizetype journalTextLimit = 200;

// The position after the first `count` characters, or the text's size when it is shorter.
qsizetype boundaryAfter(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (qsizetype seen = 0; seen < count; ++seen) {
        position = finder.toNextBoundary();
        if (position < 0) {
            return text.size();
        }
    }
    return position;
}
} // namespace

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    return text.left(boundaryAfter(text, count));
}

QString withCapitalFirst(const QString& text)
{
    const qsizetype first = boundaryAfter(text, 1);
    return text.left(first).toUpper() + text.mid(first);
}

QString journalSafe(const QString& serverText)
{
    return firstCharacters(serverText, journalTextLimit);
}
