/*
 * Stores the action chosen in the spline smoothing dialog, refuses Preview and Accept while no
 * channel is ticked, and turns the degree into a weight.
 */
#include "processing/transforms/spline_smoothing_choice.h"

#include <algorithm>
#include <cmath>

#include "platform/message_box.h"

namespace tarvex {

bool SplineSmoothingChoice::Choose(SplineSmoothingAction chosen) {
    // Stored before the check, so a refused Preview or Accept still stays recorded.
    action = chosen;
    const bool anyTicked =
        std::any_of(channels.begin(), channels.end(), [](int c) { return c != 0; });
    if (chosen != SplineSmoothingAction::Remove && !anyTicked) {
        ShowMessage(
            "No channels selected for smoothing. Please select channels or press \"Cancel\".",
            MsgIcon::Information);
        return false;
    }
    return true;
}

double SplineSmoothingChoice::weight() const { return std::pow(10.0, -degree); }

}  // namespace tarvex
