#include "model/records/geometric_factor.h"

#include <cmath>
#include <limits>

namespace tarvex {

double GeometricFactor(double a, double b, double c) {
    // The value stored files were made with; keep it rather than M_PI.
    constexpr double kPi = 3.14159265358979;
    const double e = (a / 2 + b + c / 2) * 2 / c;
    // At e <= 2 the first power has a non-positive base: no factor exists.
    if (!(e > 2) || !std::isfinite(e)) return std::numeric_limits<double>::quiet_NaN();
    const double A = std::pow((e * e - 2 * e) / ((e - 1) * (e - 1)), e - 2);
    const double B = std::pow(e * e / (e * e - 1), 2 * e);
    const double D = std::pow((e * e + 2 * e) / ((e + 1) * (e + 1)), e + 2);
    return kPi * c / std::log(A * B * D);
}

}  // namespace tarvex
