// The time plots' Diurnal Parameters and Time Bias Setup show the positioning windows'
// time-offset dialog; the plots cannot see it, so the shell hands it to them.
#pragma once

namespace tarvex {

void InstallPlotTimeOffsetDialog();

}  // namespace tarvex
