// Thins a curve of many readings down to the strokes that change the picture. A big survey
// puts hundreds of readings into one pixel column of a fitted map; consecutive steps that stay
// on one pixel column (or row) cover exactly the span between their lowest and highest points,
// since every stroke has round caps, so one stroke over that span draws the same pixels.
#pragma once

#include <cstdint>
#include <functional>

#include "views/map/map_transform.h"

namespace tarvex {

class CurveRuns {
public:
    using Stroke = std::function<void(DevicePoint from, DevicePoint to)>;

    // Starts a new curve at p; the previous curve's pending run is stroked first.
    void MoveTo(DevicePoint p, const Stroke& stroke);
    // Continues the curve to p.
    void LineTo(DevicePoint p, const Stroke& stroke);
    // Strokes what is pending; the curve can go on afterwards.
    void Flush(const Stroke& stroke);
    DevicePoint Last() const { return m_last; }

private:
    enum class Axis : std::uint8_t { None, Column, Row };
    void Extend(std::int32_t v);

    DevicePoint m_anchor;  // where the pending run began
    DevicePoint m_last;
    Axis m_axis = Axis::None;
    std::int32_t m_lo = 0, m_hi = 0;  // run extent along its axis
};

}  // namespace tarvex
