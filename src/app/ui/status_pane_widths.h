// The widths of the main window's status-bar panes. The first pane (messages, menu help)
// takes what the others leave; the others are as wide as their longest text. In a bar too
// narrow for that, a pane would get a negative width, which the toolkit cannot draw (and
// says so on stderr at every repaint): then the first pane keeps a quarter of the bar and the
// others share the rest in proportion to what they want.
#pragma once

#include <vector>

namespace tarvex {

// `wanted` holds the widths of the panes after the first. The result has one more entry,
// the first pane's: -1 (the rest of the bar) when the others fit, else a width of its own.
std::vector<int> StatusPaneWidths(const std::vector<int>& wanted, int barWidth);

}  // namespace tarvex
