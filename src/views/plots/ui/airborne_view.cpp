/*
 * Sets up the shared time plot with the airborne rules.
 */
#include "views/plots/ui/airborne_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CAirborneView, CTimePlotView);

CAirborneView::CAirborneView() : CTimePlotView(TimePlotKind::Airborne) {}

}  // namespace tarvex
