// Small arithmetic shared by the line and grid edits: the rotation they all use, the
// whole-number conversions of stored coordinates, and the range the edits accept.
#pragma once

#include <cmath>
#include <cstdint>

namespace tarvex {

// The edits convert degrees with this ten-digit value of pi; stored surveys were laid out
// with it, so a rotation by the same angle lands on the same whole numbers.
inline constexpr double kRotationPi = 3.141592654;

struct TRotation {
    double c, s, cx, cy;
    TRotation(double angleDegrees, double centreX, double centreY)
        : c(std::cos(angleDegrees * kRotationPi / 180.0)),
          s(std::sin(angleDegrees * kRotationPi / 180.0)),
          cx(centreX),
          cy(centreY) {}
    // Counter-clockwise with Y up, unrounded.
    double X(double x, double y) const { return cx + c * (x - cx) - s * (y - cy); }
    double Y(double x, double y) const { return cy + s * (x - cx) + c * (y - cy); }
};

// A deviation that grows linearly along a run of positions: the first position F moves by
// the full amount, the last L not at all. Distances are measured along the main axis, or
// along the other one when the ends share the main coordinate; when the ends coincide
// there is nothing to scale by and nothing moves.
struct TDeviation {
    double lastX, lastY, spanX, spanY;
    template <class Position>
    TDeviation(const Position& f, const Position& l)
        : lastX(l.m_dX),
          lastY(l.m_dY),
          spanX(std::fabs(f.m_dX - l.m_dX)),
          spanY(std::fabs(f.m_dY - l.m_dY)) {}
    // Whether there is a distance to scale by at all.
    bool HasExtent() const { return spanX != 0.0 || spanY != 0.0; }
    // The amount a position at (main, other) moves along the main axis.
    double Share(double d, double main, double other, bool mainIsX) const {
        const double mainL = mainIsX ? lastX : lastY, otherL = mainIsX ? lastY : lastX;
        const double mainSpan = mainIsX ? spanX : spanY, otherSpan = mainIsX ? spanY : spanX;
        if (mainSpan != 0.0) return d * std::fabs(main - mainL) / mainSpan;
        if (otherSpan != 0.0) return d * std::fabs(other - otherL) / otherSpan;
        return 0.0;
    }
};

// Beyond this, either way, the range checks refuse an edit (2^30 - 1).
inline constexpr double kMaxEditCoordinate = 1073741823.0;
inline bool OutsideEditRange(double v) { return v > kMaxEditCoordinate || v < -kMaxEditCoordinate; }

}  // namespace tarvex
