#pragma once

#include <QString>

class QDateTime;

// The names a loto's documents take from its title and date. They are never stored: renaming a loto or moving
// its date changes where its documents are looked for, and two lotos of one name share a folder.

// The variable part of a file or folder name, cleaned and cut so that the whole name, with its fixed parts, fits
// in one name of a file system (with room for a save's temporary suffix).
QString fittedNamePart(const QString& text, bool colonsToo, const QString& fixedParts);
// "2024-12-14": the local calendar day of the loto, so that a loto at 00:30 in Paris carries its own day.
QString lotoDayPart(const QDateTime& date);
// "Loto de Noël - 2024-12-14", "/" and ":" replaced: the older form of a loto's folder name.
QString legacyLotoFolderName(const QString& title, const QDateTime& date);
// The older name followed by " - 20h30", the local time of the loto.
QString lotoFolderName(const QString& title, const QDateTime& date);
