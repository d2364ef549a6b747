// Dialogs that only their own button may close: the survey questions asked while a file
// opens must be answered, so Enter, Escape and the window's close box do nothing.
#pragma once

class wxDialog;

namespace tarvex {

void CloseOnlyByButton(wxDialog& dialog);

}  // namespace tarvex
