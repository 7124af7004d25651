#pragma once

#include "model/Text.h"

#include <QString>
#include <QStringList>

// The first character in upper case, the rest unchanged.
QString withCapitalFirst(const QString& text);

// A text of the service bound for the journal (a model name, an error code): at most 200 characters.
QString journalSafe(const QString& serverText);

// A remark of the service (the comment of a proposal) is kept to a few lines on a sheet.
inline constexpr qsizetype serverCommentLimit = 600;

// How much of a list of the service's items one journal line shows.
inline constexpr qsizetype journalListLimit = 1000;
// The items joined with `separator` as long as the text stays within `limit` UTF-16 units (the first item
// always), then " … et N autres" for those left out: a line that lists what the service sent stays readable
// however much it sent. The items are expected bounded already.
QString boundedList(const QStringList& items, const QString& separator, qsizetype limit = journalListLimit);
