#pragma once

#include <QLoggingCategory>

// The dictation's diagnostics: English lines for developers, never shown to the user.
Q_DECLARE_LOGGING_CATEGORY(lcDictation)
