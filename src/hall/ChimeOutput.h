#pragma once

#include <QtGlobal>

// The short sound before each number: the project's own chime, or a recording one in tests.
class ChimeOutput
{
public:
    ChimeOutput() = default;
    virtual ~ChimeOutput() = default;
    Q_DISABLE_COPY_MOVE(ChimeOutput)

    // From the start, at `volume` from 0 to 1; plays nothing when the sound cannot be loaded.
    virtual void play(double volume) = 0;
    virtual void stop() = 0;
};
