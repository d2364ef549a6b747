// A save dialog that a command shows, answered as a user does: the name typed in it and
// Save (Cancel when no path is given). What the dialog proposed when it came up is kept,
// so a test can say where it started.
#pragma once

#include <functional>
#include <string>

#include "support/ui/program_fixture.h"

namespace tarvex::test {

struct FileSaveOffer {
    bool shown = false;
    std::string title;
    std::string folder;  // the folder the dialog started in
    std::string name;    // the file name it proposed
};

// Runs the command (a menu choice, say) and answers the first file dialog it shows with
// the path. A dialog before it is shown, handed to `before` and then ended with OK; every
// later dialog gets the fixture's usual answer.
FileSaveOffer ChooseInFileSave(ProgramFixture& program, const std::string& path,
                               const std::function<void()>& command,
                               const std::function<void(wxDialog&)>& before = nullptr);

}  // namespace tarvex::test
