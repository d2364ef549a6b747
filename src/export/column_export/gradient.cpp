/*
 * Turns a direction number into a vector, tests the step between two positions against such a
 * vector, and works out a gradient whose reading order can depend on a flag for walking against
 * it.
 */
#include "export/column_export/gradient.h"

namespace tarvex {

DirectionVector ExportDirection(int direction) {
    constexpr double h = 0.707106781;
    static const DirectionVector kVectors[8] = {{0, 1},  {h, h},   {1, 0},  {h, -h},
                                                {0, -1}, {-h, -h}, {-1, 0}, {-h, h}};
    return direction >= 0 && direction < 8 ? kVectors[direction] : kVectors[0];
}

bool RunsAgainstExportDirection(double previousX, double previousY, double currentX,
                                double currentY, DirectionVector forward) {
    return (currentX - previousX) * forward.dx + (currentY - previousY) * forward.dy < 0;
}

double LayoutGradient(int layout, double r1, double r2, double bias, double separation,
                      bool against) {
    switch (layout) {
        case 2:
        case 6:
            // Walking against swaps the readings but leaves the bias sign alone: r1 5, r2 3, bias
            // 1, separation 2 give 1.5 along and -0.5 against.
            return against ? (bias + (r2 - r1)) / separation : (bias + (r1 - r2)) / separation;
        case 3:
        case 7:
            return against ? (bias + (r1 - r2)) / separation : (bias + (r2 - r1)) / separation;
        case 4:
            return (r1 - r2 + bias) / separation;
        case 5:
            return (bias + r2 - r1) / separation;
        default:
            return 0.0;
    }
}

}  // namespace tarvex
