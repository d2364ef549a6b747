// The map view of a survey document (for now its title only).
#pragma once

#include "views/map/ui/titled_view.h"

namespace tarvex {

class CTarvex96View : public TitledView {
    wxDECLARE_DYNAMIC_CLASS(CTarvex96View);
};

}  // namespace tarvex
