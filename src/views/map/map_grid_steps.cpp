#include "views/map/map_grid_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarvex {

namespace {

// Step and decimals of one axis of the map, from a round step over the world range.
void AutoStep(double lo, double hi, int plotHeight, double scale, double& step, int& decimals) {
    // A plot lower than 100 pixels still gets one interval.
    const NiceStep n = NiceGridStep(lo, hi, std::max(plotHeight / 100, 1));
    // No whole interval (a single-point range): nothing to draw on this axis.
    step = n.count > 0 ? std::fabs(n.last - n.first) / n.count / scale : 0.0;
    decimals = static_cast<int>(std::trunc(std::log10(scale))) + n.decimals;
    if (step >= 1) decimals = 0;
}

}  // namespace

GridAxesInput GridAxesFrame(const TMeshSettings& mesh, int dxL, int dxR, int dyT, int dyB,
                            bool printing) {
    GridAxesInput in;
    in.dxL = dxL;
    in.dxR = dxR;
    in.dyT = dyT;
    in.dyB = dyB;
    in.drawX = mesh.drawX != 0;
    in.drawY = mesh.drawY != 0;
    in.printing = printing;
    return in;
}

GridAxesInput MapGridAxes(TMeshSettings& mesh, const WorldRect& world, double scale, int dxL,
                          int dxR, int dyT, int dyB, bool printing) {
    if (!(scale > 0)) scale = 1;
    GridAxesInput in = GridAxesFrame(mesh, dxL, dxR, dyT, dyB, printing);
    const int plotHeight = std::abs(dyB - dyT);
    if (mesh.autoStepX && !printing) {
        if (dxL == dxR) {
            in.drawX = false;
        } else {
            AutoStep(world.left, world.right, plotHeight, scale, mesh.stepX, mesh.decimalsX);
        }
    }
    if (mesh.autoStepY && !printing) {
        if (dyT == dyB) {
            in.drawY = false;
        } else {
            AutoStep(world.bottom, world.top, plotHeight, scale, mesh.stepY, mesh.decimalsY);
        }
    }
    in.worldLeft = world.left / scale;
    in.worldBottom = world.bottom / scale;
    in.worldRight = world.right / scale;
    in.worldTop = world.top / scale;
    in.stepX = mesh.stepX;
    in.stepY = mesh.stepY;
    in.decimalsX = mesh.decimalsX;
    in.decimalsY = mesh.decimalsY;
    return in;
}

}  // namespace tarvex
