// The contour and 3-D view of a survey document (for now its title only).
#pragma once

#include "views/map/ui/titled_view.h"

namespace tarvex {

class CReading3DView : public TitledView {
protected:
    WindowKind MenuKind() const override { return WindowKind::Reading3D; }

    wxDECLARE_DYNAMIC_CLASS(CReading3DView);
};

}  // namespace tarvex
