#pragma once

#include <QTimeZone>

class AdminThemed;
class Clock;
class GameNightController;
class Interface;
class StepNavigator;

// What the views of step 1 work with; all of it outlives them.
struct NightStepServices
{
    AdminThemed& look;
    GameNightController& ctl;
    Interface& interface;
    StepNavigator& navigator;
    Clock& clock;   // today, for the calendar and the default start
    QTimeZone zone; // the computer's, unless a test chooses one
};
