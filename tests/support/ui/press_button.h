// A click on a dialog's button as the button sends it, without showing the dialog.
#pragma once

#include <string>

class wxWindow;

namespace tarvex::test {

void PressButton(wxWindow& window, int id);
// The button of the window (at any depth) that shows this label; false when it has none
// or the button is greyed.
bool PressButtonLabelled(wxWindow& window, const std::string& label);

}  // namespace tarvex::test
