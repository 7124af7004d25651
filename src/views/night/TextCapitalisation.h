#pragma once

#include <QString>

#include <functional>

// The change handler of a text field whose first letter is put in capitals as the organiser types: when the
// new text starts with a lower-case letter, writes through `write` that letter's full upper-case form
// ("ß" gives "SS") followed by the rest unchanged; any other text (empty, a capital, a digit, a blank
// first) writes nothing. The write-back calls the handler again, which then finds nothing to change.
void capitalizeFirstLetter(const QString& text, const std::function<void(const QString&)>& write);
