#pragma once

#include "views/prepare/PrepareTabs.h"

// Neutral stand-ins for the preparation tabs, each naming what it stands for; the program's stand-in already
// holds the bowl rule row above and the rules line below.
PrepareTabParts placeholderPrepareTabs(const PrepareServices& services);
