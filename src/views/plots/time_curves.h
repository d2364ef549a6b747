// The curves of the airborne and base-station windows: one per plotted channel over the
// stretch, reading by reading or as one bar per pixel column, user flags queued (airborne
// only), then the black smoothing preview over the channels chosen for smoothing.
#pragma once

#include <vector>

#include "views/drawing/draw_surface.h"
#include "views/map/map_scene.h"
#include "views/plots/profile_curves.h"

namespace tarvex {

class SurveyDoc;
class TimeViewCore;

// False when a pen could not be made (the curves of this paint stop there).
bool DrawTimeCurves(IDrawSurface& dc, const TimeViewCore& view, const SurveyDoc& doc,
                    const SelectPen& selectPen, std::vector<QueuedFlag>& flags);

}  // namespace tarvex
