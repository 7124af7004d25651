/*
 * Defines the category whose name logging rules use as filter.
 */
#include "services/DictationLog.h"

Q_LOGGING_CATEGORY(lcDictation, "ludora.services.dictation")
