// "Smooth readings with spline" without its window: the smoothing degree, the channels,
// the "Accept difference" option and the one action the user chose.
#pragma once

#include <vector>

namespace tarvex {

enum class SplineSmoothingAction { None, Preview, Accept, Remove };

struct SplineSmoothingChoice {
    static constexpr int kMinDegree = -20;
    static constexpr int kMaxDegree = 20;

    int degree = 0;
    std::vector<int> channels;  // one tick per channel
    int acceptDifference = 0;
    SplineSmoothingAction action = SplineSmoothingAction::None;

    // Sets the action; Preview and Accept without a ticked channel tell the user and
    // return false (the dialog stays open). True ends the dialog with OK.
    bool Choose(SplineSmoothingAction chosen);

    // The smoothing weight the views pass to smoothing_spline: 10^(-degree).
    double weight() const;
};

}  // namespace tarvex
