#pragma once

#include "views/frame/ClaimOverlay.h"

class AdminThemed;
class GameNightController;
class Interface;
class UserDefaults;

// The cards of the claim overlay: the verification sheet for a claim under verification, the win sheet for
// a won draw goal.
ClaimOverlay::CardFactory
claimCards(AdminThemed& look, GameNightController& ctl, Interface& interface, UserDefaults& defaults);
