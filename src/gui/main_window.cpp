/*
 * Casts the application's top window to IMainWindow; no application, no window or another type
 * gives nullptr.
 */
#include "gui/main_window.h"

#include <wx/app.h>
#include <wx/window.h>

namespace tarvex {

IMainWindow* TheMainWindow() {
    return dynamic_cast<IMainWindow*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

}  // namespace tarvex
