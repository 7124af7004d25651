#pragma once

#include <QtGlobal>

#include <functional>

class Interface;

// The coordinator's play operations that the play step calls, handed in by whoever builds the step so
// that the views stay over the one coordinator of the run.
struct PlayActions
{
    std::function<void()> drawNext;
    std::function<void(qint64 number)> drawPickedNumber;
    std::function<void(bool manual)> setManualDraw;
    std::function<void()> toggleAutoDraw;
    std::function<qint64()> autoDrawInterval;
    std::function<void(qint64 seconds)> setAutoDrawInterval;
    std::function<void()> startClaim;
    std::function<void()> toggleIntermission;
    // Brings step 4 forward and changes nothing else; set by whoever holds the step navigator.
    std::function<void()> showEndStep;
};

// The operations of the run's coordinator, which outlives every view of the play step.
PlayActions coordinatorPlayActions(Interface& interface);
