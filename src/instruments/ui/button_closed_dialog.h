// Dialogs that only their own OK button may close: the survey questions asked while a file
// opens must be answered, so Escape and the window's close box do nothing, while Return
// presses OK (the default button) as in every other dialog.
#pragma once

class wxButton;
class wxDialog;

namespace tarvex {

void CloseOnlyByButton(wxDialog& dialog, wxButton& ok);

}  // namespace tarvex
