#pragma once

#include <QString>
#include <QStringList>

#include <limits>

// LF, VT, FF, CR, NEL, LINE SEPARATOR or PARAGRAPH SEPARATOR.
bool isLineBreak(QChar c);

inline constexpr qsizetype unlimitedSplits = std::numeric_limits<qsizetype>::max();

// The pieces of a text between its line breaks: LF, VT, FF, CR, the pair CR LF (one break), NEL, LINE
// SEPARATOR and PARAGRAPH SEPARATOR. After `maxSplits` cuts the rest of the text is the last piece, breaks and
// all. With `omitEmpty`, empty pieces are dropped and do not count as cuts. An empty text gives no piece.
QStringList splitLines(const QString& text, qsizetype maxSplits = unlimitedSplits, bool omitEmpty = true);
