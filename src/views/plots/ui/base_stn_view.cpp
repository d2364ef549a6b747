#include "views/plots/ui/base_stn_view.h"

#include "model/ui/doc_view_classes.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CBaseStnView, CTimePlotView);

namespace {

// The document runs this on each base-station window after its data changed.
const bool kRegistered = [] {
    HooksOf(ViewClass::BaseStation).recompute = [](wxView* view) {
        if (auto* plot = dynamic_cast<CBaseStnView*>(view)) {
            plot->ComputeSensorRanges();
            plot->RecalcLayout();
            plot->Refresh(true);
        }
    };
    return true;
}();

}  // namespace

CBaseStnView::CBaseStnView() : CTimePlotView(TimePlotKind::BaseStation) { (void)kRegistered; }

}  // namespace tarvex
