// Direction of travel and the gradient of the two sensor readings, as the column export
// writes them.
#pragma once

namespace tarvex {

struct DirectionVector {
    double dx = 0, dy = 0;
};

// The "FORWARD" direction 0-7 (north, then clockwise in steps of 45 degrees) as a unit
// vector; the diagonal component is 0.707106781 as the instrument's software has always used.
// Directions outside 0-7 are north.
DirectionVector ExportDirection(int direction);

// True when the walk from the previous to the current position goes against the forward
// direction (stored units; only the sign matters).
bool RunsAgainstExportDirection(double previousX, double previousY, double currentX,
                                double currentY, DirectionVector forward);

// The gradient column of sensor layouts 2-7 from the two readings (display units), the
// bias and separation; layouts 2, 3, 6 and 7 turn with the direction of walking.
double LayoutGradient(int layout, double r1, double r2, double bias, double separation,
                      bool against);

}  // namespace tarvex
