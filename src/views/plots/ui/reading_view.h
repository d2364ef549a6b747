// The profile view of a survey document (for now its title only).
#pragma once

#include "views/map/ui/titled_view.h"

namespace tarvex {

class CReadingView : public TitledView {
    wxDECLARE_DYNAMIC_CLASS(CReadingView);
};

}  // namespace tarvex
