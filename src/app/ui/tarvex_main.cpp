#include "app/ui/tarvex_app.h"

wxIMPLEMENT_APP(tarvex::CTarvex96App);
