#pragma once

#include "model/Text.h"

#include <QString>
#include <QStringList>

// The first character in upper case, the rest unchanged.
QString withCapitalFirst(const QString& text);

// A text of the service that a screen shows, the journal keeps or the loto stores on one line (a code, a model
// name, a reference, a label, a name): each run of line breaks and other control characters (Unicode line and
// paragraph separators included) becomes one space, then the text is cut to `limit` characters as the user
// counts them (and as many UTF-16 units four times over). A broken service can neither push a sheet's lines
// apart nor break a journal line in two.
QString serverLine(const QString& serverText, qsizetype limit = outsideTextLimit);

// A remark of the service (the comment of a proposal) shown as a paragraph is kept to a few lines on a sheet:
// at most this many characters and this many lines.
inline constexpr qsizetype serverCommentLimit = 600;
inline constexpr qsizetype serverCommentLines = 4;
// The remark as a sheet shows it: its lines trimmed, blank ones dropped, control characters other than line
// breaks turned into spaces, then cut to serverCommentLines lines and serverCommentLimit characters; a cut
// remark ends with "…".
QString serverParagraph(const QString& serverText);

// How much of a list of the service's items one journal line shows.
inline constexpr qsizetype journalListLimit = 1000;
// The items joined with `separator` as long as the text stays within `limit` UTF-16 units (the first item
// always), then " … et N autres" for those left out: a line that lists what the service sent stays readable
// however much it sent. The items are expected bounded already.
QString boundedList(const QStringList& items, const QString& separator, qsizetype limit = journalListLimit);
