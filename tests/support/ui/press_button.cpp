#include "support/ui/press_button.h"

#include <wx/event.h>
#include <wx/window.h>

namespace tarvex::test {

void PressButton(wxWindow& window, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(click);
}

}  // namespace tarvex::test
