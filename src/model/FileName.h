#pragma once

#include <QString>

// Whether a stored or outside name can safely name a file inside a known folder: not empty, no separator
// ('/' or '\'), not "." or "..", no NUL. Anything else must never be opened, written or deleted.
bool isBareFileName(const QString& name);

// A title or a partner's name made fit to stand in a file or folder name beside fixed words: "/" and "\"
// become "-" (and ":" as well when `colonsToo`), control characters (a NUL, line breaks) a blank, and the
// text is cut at a character boundary so that its UTF-8 form takes at most `maxBytes` (file systems refuse
// names past 255 bytes).
QString cleanedNamePart(const QString& text, bool colonsToo, qsizetype maxBytes);
