#pragma once

#include "views/frame/AdminView.h"

class AdminThemed;

// The parts of the admin window that later versions build, as neutral placeholders: the top bar, the
// steps column and the four step views, each naming what it stands for. The application and the frame's
// screen renders start from these and replace what exists.
AdminViewParts placeholderParts(AdminThemed& look);
