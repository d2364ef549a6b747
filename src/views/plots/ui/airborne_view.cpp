#include "views/plots/ui/airborne_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CAirborneView, wxView);

}  // namespace tarvex
