/*
 * Shapes text for display: runs of control characters and line breaks are collapsed, and lengths
 * are held to a limit. serverLine() gives one line and serverParagraph() several, both built on
 * collapsed(), while boundedList() joins items and says how many were left out.
 */
#include "services/UserText.h"

#include "model/LineSplit.h"

#include <QStringTokenizer>

namespace
{
const QString ellipsis = QStringLiteral("…");

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || isLineBreak(c);
}

// The text with each run of the characters for which `replaced` holds turned into one `replacement`.
template <class Predicate> QString collapsed(const QString& text, Predicate replaced, QChar replacement)
{
    QString result;
    result.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        const bool replace = replaced(c);
        if (!replace) {
            result.append(c);
        } else if (!inRun) {
            result.append(replacement);
        }
        inRun = replace;
    }
    return result;
}

} // namespace

QString withCapitalFirst(const QString& text)
{
    // toUpper() may lengthen the first character ("ß" becomes "SS"), so the rest is taken from the
    // size before the change.
    const QString first = firstCharacters(text, 1);
    return first.toUpper() + text.mid(first.size());
}

QString serverLine(const QString& serverText, qsizetype limit)
{
    // A character of a few accents is a few units; one of thousands is a flood too.
    return boundedText(firstCharacters(collapsed(serverText, isControl, u' '), limit), 4 * limit);
}

QString serverParagraph(const QString& serverText)
{
    const QString broken = collapsed(serverText, isLineBreak, u'\n');
    QStringList lines;
    qsizetype length = 0;
    bool cut = false;
    for (const QStringView line : QStringTokenizer(broken, u'\n')) {
        const QString shown = trimWhitespace(collapsed(line.toString(), isControl, u' '));
        if (shown.isEmpty()) {
            continue;
        }
        // What follows the last line shown is never looked at, however much the service sent.
        if (lines.size() == serverCommentLines || length > serverCommentLimit) {
            cut = true;
            break;
        }
        lines.append(shown);
        // The extra one stands for the line feed that join() puts between lines.
        length += shown.size() + 1;
    }
    const QString paragraph = lines.join(u'\n');
    if (!cut && paragraph.size() <= serverCommentLimit) {
        return paragraph;
    }
    // Room for the ellipsis is taken off the limit before the cut.
    return trimWhitespace(boundedText(paragraph, serverCommentLimit - ellipsis.size())) + ellipsis;
}

QString boundedList(const QStringList& items, const QString& separator, qsizetype limit)
{
    QString text;
    qsizetype listed = 0;
    for (const QString& item : items) {
        const qsizetype separation = listed > 0 ? separator.size() : 0;
        // The first item is listed even when it alone exceeds the limit. The check leaves out the
        // closing count, so the text can run past the limit by that much.
        if (listed > 0 && text.size() + separation + item.size() > limit) {
            break;
        }
        text += (listed > 0 ? separator : QString()) + item;
        ++listed;
    }
    const qsizetype left = items.size() - listed;
    // With five items and three listed, this adds " … et 2 autres".
    if (left > 0) {
        text +=
            QStringLiteral(" … et %1 %2").arg(left).arg(left >= 2 ? QStringLiteral("autres") : QStringLiteral("autre"));
    }
    return text;
}
