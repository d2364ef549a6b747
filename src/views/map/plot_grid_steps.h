// Grid steps of every plot type: the map's metres or degrees, the time plots' minutes and
// the spectrum's tenths, with the field axis of the plots in display units (values / 1000).
#pragma once

#include "settings/mesh_settings.h"
#include "views/map/grid_ticks.h"
#include "views/map/map_grid_steps.h"

namespace tarvex {

// What a view plots, and so which grid-line settings family it uses.
enum TPlotType {
    kPlotNone = -1,
    kPlotMap = 0,
    kPlotBaseStation = 1,
    kPlotAirborne = 2,
    kPlotProfile = 3,
    kPlotSpectrum = 4,
};

// The three settings families: map, time/field (base station, airborne, profile), spectrum.
enum class MeshFamily { Map, TimeField, Spectrum };
MeshFamily MeshFamilyOf(int plotType);
// LoadMeshSettings' family argument: 0 map, 4 spectrum, anything else time/field.
inline MeshFamily MeshFamilyOfNumber(int family) { return MeshFamilyOf(family); }

// Grid axes of a plot of type 1 to 4. X runs from left to right in the plot's own units
// (tenths of a second for types 1 to 3, the spectrum's frequency for type 4); Y is the
// world rectangle's bottom and top in stored units (display value × 1000). Auto steps are
// stored back into the settings; the time axis only on screen, so paper reuses them.
GridAxesInput PlotGridAxes(TMeshSettings& mesh, int plotType, double left, double right,
                           double bottom, double top, int dxL, int dxR, int dyT, int dyB,
                           bool printing);

}  // namespace tarvex
