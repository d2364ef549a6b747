/*
 * Divides a status bar's width among its panes in whole pixels, counting a negative bar width as
 * zero.
 */
#include "app/ui/status_pane_widths.h"

#include <algorithm>
#include <numeric>

namespace tarvex {

std::vector<int> StatusPaneWidths(const std::vector<int>& wanted, int barWidth) {
    const long long total = std::accumulate(wanted.begin(), wanted.end(), 0LL);
    const int width = std::max(barWidth, 0);
    const int first = width / 4;
    std::vector<int> widths{-1};
    if (total <= width - first) {
        widths.insert(widths.end(), wanted.begin(), wanted.end());
        return widths;
    }
    widths.front() = first;
    const long long room = width - first;
    // For a bar of 400 and wanted {300, 300}: first is 100, room 300, total 600, so each gets 300
    // * 300 / 600 = 150.
    for (int w : wanted)
        widths.push_back(static_cast<int>(std::max<long long>(0, w) * room / std::max(total, 1LL)));
    return widths;
}

}  // namespace tarvex
