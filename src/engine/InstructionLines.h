#pragma once

#include "model/LineSplit.h"

#include <QString>
#include <QStringList>

// The reserve of instruction lines keeps at most this many, most recent first.
inline constexpr qsizetype maxReserveInstructions = 40;

// The pieces between white-space characters (any Unicode white space, line breaks included). After `maxSplits`
// cuts the rest of the text is the last piece. With `omitEmpty`, empty pieces are dropped and do not count as
// cuts.
QStringList splitOnWhitespace(const QString& text, qsizetype maxSplits = unlimitedSplits, bool omitEmpty = true);

// The reserve after the lines of `text` were merged in: the new lines first, then the older lines of another
// key, one line per key (the first wins), at most maxReserveInstructions.
QStringList mergeInstructionLines(const QStringList& reserve, const QString& text);
