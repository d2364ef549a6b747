// The base-station window: a diurnal recording's readings as time profiles, its channel
// choice carried over to the next base-station window of the run.
#pragma once

#include "views/plots/ui/time_plot_view.h"

namespace tarvex {

class CBaseStnView : public CTimePlotView {
public:
    CBaseStnView();

    wxDECLARE_DYNAMIC_CLASS(CBaseStnView);
};

}  // namespace tarvex
