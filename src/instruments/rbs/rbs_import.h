// File > Import RBS data: finds the RBS log on the removable drives, copies it to a file the
// user names, opens the copy on request and offers to delete the log on the drive.
#pragma once

#include <functional>
#include <string>

#include "model/open/open_request.h"

namespace tarvex {

class IProgress;

// The save dialog of the import: the suggested name and the two check boxes in, the chosen
// path and the boxes out; false on Cancel.
struct RbsSaveChoice {
    std::string suggestedName;
    std::string path;
    int openAfter = 0;
    int removeAfter = 0;
};
using RbsSaveQuestion = std::function<bool(RbsSaveChoice& choice)>;
RbsSaveQuestion& RbsSaveDialog();

// Copies in chunks, moving the progress and polling its Cancel; a cancelled or failed copy,
// or an empty source, leaves the destination as it was. A failure (not a cancel) gives the
// reason in `reason` ("No such file or directory", "File too large", an empty log).
bool CopyFileWithProgress(const std::string& from, const std::string& to, IProgress& progress,
                          std::string* reason = nullptr);

// The command. openFile opens a file through the program's open path; a log copied to be
// opened goes to the RBS format as if chosen under its File > Open line.
void ImportRbsData(const std::function<void(const OpenRequest&)>& openFile);

}  // namespace tarvex
