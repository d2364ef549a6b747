// The airborne view of a survey document (for now its title only).
#pragma once

#include "views/map/ui/titled_view.h"

namespace tarvex {

class CAirborneView : public TitledView {
protected:
    WindowKind MenuKind() const override { return WindowKind::Airborne; }

    wxDECLARE_DYNAMIC_CLASS(CAirborneView);
};

}  // namespace tarvex
