// File > Open from the main window's menu, as a user does it: the file dialog shows, the
// files are chosen in it, then the filter (named by its line's key), and the dialog is
// answered with Open (with Cancel when no file is given). Every later dialog gets the
// fixture's usual answer, after the fixture's own `inspect` has seen it.
#pragma once

#include <string>
#include <vector>

#include "support/file_open_line.h"
#include "support/ui/program_fixture.h"

namespace tarvex::test {

struct FileOpenChoice {
    // Several paths: they share a folder that holds no other file the filter shows.
    std::vector<std::string> paths;
    std::string lineKey{kAllFilesLine};
};

// The filter the dialog offered when it came up (1-based), or 0 when it did not show.
int ChooseInFileOpen(ProgramFixture& program, const FileOpenChoice& choice);

}  // namespace tarvex::test
