// Where the 3-D surface is looked at from. Angles in degrees; the azimuth turns the box
// about its vertical axis, the elevation tilts the eye above the base plane.
#pragma once

namespace tarvex::chart {

struct ChartCamera {
    double perspectiveDepth = 10.0;  // eye distance in box widths; larger = flatter
    double elevation = 25.8883;
    double zBoxScale = 0.34;  // box height relative to its base
    double azimuth = 310.0;
};

}  // namespace tarvex::chart
