#pragma once

#include <QString>

// The text between guillemets, with the no-break spaces of French typography: « and » never part from the
// words they quote at the end of a line. Every text of the windows and the documents quotes through it.
QString quoted(const QString& text);
