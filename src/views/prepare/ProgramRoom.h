#pragma once

#include <limits>

// Where the program's cards stand during a redraw, worked out from the top with the heights they last had,
// in the list's coordinates. A card that starts beyond `limit` may doze until it comes on screen.
struct ProgramRoom
{
    int y = 0;
    int limit = std::numeric_limits<int>::max();

    bool beyondLimit() const { return y > limit; }
};
