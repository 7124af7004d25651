#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// Capital letters put into what the organiser types, as it is typed. A lower-case letter (Unicode
// Lowercase) takes its full upper-case form, which may be longer (ß gives SS); nothing is ever lowered.

// The text with its first letter capitalised; none when there is nothing to change.
std::optional<QString> firstLetterCapitalised(const QString& text);
// The text with every word capitalised, a word starting after a space or a hyphen-minus; none when there
// is nothing to change.
std::optional<QString> wordsCapitalised(const QString& text);

// Change handlers of a line edit: they write the corrected text back only when it differs, keeping the
// cursor after the same characters, so the field settles after one correction.
void capitalizeFirstLetter(const QString& text, QLineEdit& field);
void capitalizeWords(const QString& text, QLineEdit& field);
