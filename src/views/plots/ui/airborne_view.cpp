#include "views/plots/ui/airborne_view.h"

#include "model/ui/doc_view_classes.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CAirborneView, CTimePlotView);

namespace {

// The document runs this on each airborne window after its data changed.
const bool kRegistered = [] {
    HooksOf(ViewClass::Airborne).recompute = [](wxView* view) {
        if (auto* plot = dynamic_cast<CAirborneView*>(view)) {
            plot->ComputeSensorRanges();
            plot->RecalcLayout();
            plot->Refresh(true);
        }
    };
    return true;
}();

}  // namespace

CAirborneView::CAirborneView() : CTimePlotView(TimePlotKind::Airborne) { (void)kRegistered; }

}  // namespace tarvex
