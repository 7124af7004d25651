#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// Three trims, because the rules of the evening differ on what counts as blank:
// - trimSpacesAndTabs: only U+0020 and U+0009;
// - trimBlanks: horizontal blanks (tab and every Unicode space separator, such as U+00A0), never line breaks;
// - trimWhitespace: all white space, line breaks included (what QString::trimmed() does).
QString trimSpacesAndTabs(const QString& text);
QString trimBlanks(const QString& text);
QString trimWhitespace(const QString& text);

// The text without the leading and trailing characters for which `isTrimmed` holds: for the trims of one
// rule only (punctuation around a dictated word, say); the three above serve everything else.
template <class Predicate> QString trimWhere(const QString& text, Predicate isTrimmed)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isTrimmed(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

bool isBlank(QChar c);

// Text from outside (imported files, the partner folder) is cut to this many characters before it reaches the
// journal or a document: a line of a document holds it, and a broken file cannot flood them.
inline constexpr qsizetype outsideTextLimit = 200;
// The text cut after at most `limit` UTF-16 units, at a character boundary (never inside a surrogate pair or
// between a letter and its accents); shorter texts are returned unchanged.
QString boundedText(const QString& text, qsizetype limit = outsideTextLimit);

// Lengths and cuts in user-perceived characters (grapheme clusters): "é" written as "e" and a combining
// accent counts as one and is never cut in two.
qsizetype characterCount(const QString& text);
QString firstCharacters(const QString& text, qsizetype count);

// The one text form of a UUID: upper case, hyphenated, no braces.
QString uuidText(const QUuid& id);

// Accepts exactly 36 characters of hex digits and hyphens in the 8-4-4-4-12 layout, either case.
std::optional<QUuid> parseUuid(const QString& text);

// Plain text order: canonical (NFC) forms compared code point by code point, case-sensitive, no locale.
// Negative, zero or positive like strcmp.
int compareCodePoints(const QString& a, const QString& b);

// The form searches compare: canonical decomposition, combining marks dropped, then case folding, so that
// "creme" finds "Crème" and "CAFÉ" finds "café".
QString searchFolded(const QString& text);
// Whether `candidate` contains `search`, case and accents ignored; an empty search is found everywhere.
bool containsForSearch(const QString& candidate, const QString& search);
