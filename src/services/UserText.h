#pragma once

#include "model/Text.h"

#include <QString>

// The first character in upper case, the rest unchanged.
QString withCapitalFirst(const QString& text);

// A text of the service bound for the journal (a model name, an error code): at most 200 characters.
QString journalSafe(const QString& serverText);
