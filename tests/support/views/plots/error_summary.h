// Differences of gridded values from the surface they sample: the worst one and whether
// they lean to one side.
#pragma once

#include <cmath>
#include <string>

namespace tarvex::test {

struct ErrorSummary {
    double worst = 0.0, sum = 0.0;
    int count = 0;

    void Add(double error) {
        sum += error;
        ++count;
        if (std::fabs(error) > std::fabs(worst)) worst = error;
    }
    double Mean() const { return count > 0 ? sum / count : 0.0; }
    // Empty when no difference lies beyond `bound` and their mean within `lean` of zero,
    // else what is wrong.
    std::string Beyond(double bound, double lean) const {
        std::string fault;
        if (std::fabs(worst) > bound)
            fault +=
                "worst error " + std::to_string(worst) + " beyond " + std::to_string(bound) + "; ";
        if (!(std::fabs(Mean()) < lean)) fault += "mean error " + std::to_string(Mean());
        return fault;
    }
};

}  // namespace tarvex::test
