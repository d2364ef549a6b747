// A click on a dialog's button as the button sends it, without showing the dialog.
#pragma once

class wxWindow;

namespace tarvex::test {

void PressButton(wxWindow& window, int id);

}  // namespace tarvex::test
