#pragma once

class QScrollArea;

// Between a list's content and its vertical scroll bar while the bar shows: cards keep their border and
// padding in view instead of running under the bar.
inline constexpr int scrollBarClearance = 8;

// The scroll area's content ends that far before the bar while the bar shows, and reaches the edge again once
// everything fits.
void keepClearOfScrollBar(QScrollArea& area);
