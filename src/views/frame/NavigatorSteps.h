#pragma once

#include "views/frame/AdminView.h"

class StepNavigator;

// The displayed step, the consulted loto and whether the open loto is being played, as the step navigator
// decides them.
StepSource navigatorSteps(const StepNavigator& navigator);
// Redraws the view whenever the navigator changes its mind (a step chosen, a loto consulted).
void followNavigator(AdminView& view, StepNavigator& navigator);
