#pragma once

#include "views/frame/CompactLabel.h"

// The compact label of the prize board's warnings: the symbol at 10 px 4 px before the title, which keeps
// the font and colour given. The frame's lock lines are drawn the same way, so both share one widget.
using TightLabel = CompactLabel;
