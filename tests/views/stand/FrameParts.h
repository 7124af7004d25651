#pragma once

#include "views/frame/AdminView.h"

class AdminThemed;

// The parts of the admin window as neutral stand-ins, each naming what it stands for: the top bar, the steps
// column, the four step views, the claim cards, the prize editor and the preview. A test starts from these
// and replaces the parts it exercises.
AdminViewParts placeholderParts(AdminThemed& look);
