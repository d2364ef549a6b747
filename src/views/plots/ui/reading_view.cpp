#include "views/plots/ui/reading_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CReadingView, wxView);

}  // namespace tarvex
