#pragma once

#include <QString>

// Lengths and cuts of texts in user-perceived characters (grapheme clusters), so that "é" written as "e"
// and a combining accent counts as one and is never cut in two.
qsizetype characterCount(const QString& text);
QString firstCharacters(const QString& text, qsizetype count);
// The first character in upper case, the rest unchanged.
QString withCapitalFirst(const QString& text);

// A text of the service bound for the journal (a model name, an error code): at most 200 characters.
QString journalSafe(const QString& serverText);
