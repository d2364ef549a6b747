/*
 * Works out grid steps and label precision for a plot and returns them with the world range in one
 * GridAxesInput. Automatic steps are first written into the caller's mesh settings, and the result
 * is then read from there. Printing skips that calculation, so paper uses the steps already
 * stored. The field axis passes from stored values to display units through kFieldDivisor.
 */
#include "views/map/plot_grid_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "views/map/map_grid_steps.h"

namespace tarvex {

MeshFamily MeshFamilyOf(int plotType) {
    if (plotType == kPlotMap) return MeshFamily::Map;
    if (plotType == kPlotSpectrum) return MeshFamily::Spectrum;
    return MeshFamily::TimeField;
}

namespace {

constexpr double kFieldDivisor = 1000.0;

}  // namespace

GridAxesInput PlotGridAxes(TMeshSettings& mesh, int plotType, double left, double right,
                           double bottom, double top, int dxL, int dxR, int dyT, int dyB,
                           bool printing) {
    GridAxesInput in = GridAxesFrame(mesh, dxL, dxR, dyT, dyB, printing);
    const bool timePlot = plotType >= kPlotBaseStation && plotType <= kPlotProfile;
    in.labelsAbove = !timePlot;
    if (mesh.autoStepX) {
        if (dxL == dxR) {
            in.drawX = false;
        } else if (!printing) {
            // One hour across 600 pixels: 36000 tenths of a second / 600 / 6 = 10 minutes, which
            // in.stepX turns back into 6000 tenths.
            mesh.stepX = plotType == kPlotSpectrum
                             ? std::fabs(right - left) / 10
                             // minutes per 100 pixels of plot width
                             : std::fabs(right - left) / std::abs(dxR - dxL) / 6;
        }
    }
    if (mesh.autoStepY) {
        if (dyT == dyB) {
            in.drawY = false;
        } else if (!printing) {
            const NiceStep n = NiceGridStep(bottom, top, std::max(std::abs(dyB - dyT) / 100, 1));
            mesh.stepY = n.count > 0 ? std::fabs(n.last - n.first) / n.count / kFieldDivisor : 0.0;
            // Dividing by 1000 moves the decimal point three places, so 3 is added to the decimals
            // found for the stored values.
            mesh.decimalsY = static_cast<int>(std::trunc(std::log10(kFieldDivisor))) + n.decimals;
            if (mesh.stepY >= 1) mesh.decimalsY = 0;
        }
    }
    in.worldLeft = left;
    in.worldRight = right;
    in.worldBottom = bottom / kFieldDivisor;
    in.worldTop = top / kFieldDivisor;
    // The time axis is set in minutes and drawn in tenths of a second.
    in.stepX = timePlot ? mesh.stepX * 600 : mesh.stepX;
    in.stepY = mesh.stepY;
    in.decimalsX = mesh.decimalsX;
    in.decimalsY = mesh.decimalsY;
    return in;
}

}  // namespace tarvex
