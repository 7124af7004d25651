#pragma once

// Lays out at once, level after level, every widget whose layout asked to be done again. Left to the event
// loop, each level of a deep nesting of layouts waits for a pass of its own, and the window paints the
// levels on the way: a view that has just redrawn many nested cards calls this so the window paints once.
void layOutPendingNow();
