#pragma once

#include <QString>

// Whether a stored or outside name can safely name a file inside a known folder: not empty, no separator
// ('/' or '\'), not "." or "..", no NUL. Anything else must never be opened, written or deleted.
bool isBareFileName(const QString& name);
