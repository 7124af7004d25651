#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// French speech recognition writes numbers as words; these turn them into digits before dictated text is
// laid out. Pure text processing, callable from any thread.

// Every run of French number words replaced by its value in digits ("vingt et un" → "21"). Words are cut
// at U+0020 only; a run whose value does not fit in 64 bits keeps its words.
QString normalizeSpokenNumbers(const QString& text);

// The value of lower-case number words ("quatre", "vingt", "dix"), or nothing when a word is no number
// word, none was given, or the value does not fit in a signed 64-bit integer.
std::optional<qint64> spokenNumberValue(const QStringList& words);

// Dictated supplier names cut at " et ", line feeds, ". ", ";" and ",", in order, without empty names.
QStringList splitDictatedNames(const QString& text);

// The words that say a quantity ("deux" 2, "douzaine" 12, …), keyed in lower case.
const QHash<QString, int>& spokenQuantityWords();
