// The base-station view of a survey document (for now its title only).
#pragma once

#include "views/map/ui/titled_view.h"

namespace tarvex {

class CBaseStnView : public TitledView {
protected:
    WindowKind MenuKind() const override { return WindowKind::BaseStation; }

    wxDECLARE_DYNAMIC_CLASS(CBaseStnView);
};

}  // namespace tarvex
