// A dialog with the message the program gave while it was open, kept as a picture for a
// person to look at (under screens/ in the build folder, as KeepScreen keeps them).
#pragma once

#include <string>

class wxDialog;

namespace tarvex::test {

// The message box is wx's own message dialog beside the dialog, with the caption,
// the warning icon and the text the program's message sink was given.
void KeepDialogWithMessage(wxDialog& dialog, const std::string& message, const std::string& name);

}  // namespace tarvex::test
