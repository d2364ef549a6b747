// The airborne window: a document's readings as time profiles (logger and column data
// opened as readings only). Everything it does is the time plot's; it adds its kind.
#pragma once

#include "views/plots/ui/time_plot_view.h"

namespace tarvex {

class CAirborneView : public CTimePlotView {
public:
    CAirborneView();

    wxDECLARE_DYNAMIC_CLASS(CAirborneView);
};

}  // namespace tarvex
