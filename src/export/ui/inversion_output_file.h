// The "File:" button of the inversion export dialogs: a save dialog on the current name.
#pragma once

#include <string>

class wxWindow;

namespace tarvex {

// The chosen name, or `current` when the user cancelled.
std::string ChooseInversionOutputFile(wxWindow* parent, const std::string& current);

}  // namespace tarvex
