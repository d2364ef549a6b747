/*
 * Sets up the shared time plot with the base-station rules.
 */
#include "views/plots/ui/base_stn_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CBaseStnView, CTimePlotView);

CBaseStnView::CBaseStnView() : CTimePlotView(TimePlotKind::BaseStation) {}

}  // namespace tarvex
