#include "views/plots/ui/reading_3d_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CReading3DView, wxView);

}  // namespace tarvex
