/*
 * Lets wxWidgets create the map view from its class information.
 */
#include "views/map/ui/tarvex96_view.h"

namespace tarvex {

wxIMPLEMENT_DYNAMIC_CLASS(CTarvex96View, wxView);

}  // namespace tarvex
