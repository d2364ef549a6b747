// Where a file dialog that saves something made from a survey starts: in the survey's
// folder, with the survey's name and the extension of what is saved (Save As proposes
// "line5.stn" for "line5.csv", the grid export "line5.grd"), so that the user does not
// hunt for the folder the survey came from.
#pragma once

#include <string>

namespace tarvex {

struct SaveProposal {
    std::string folder;  // empty when the survey has no file yet
    std::string name;    // empty likewise
};

// extension without its dot.
SaveProposal ProposeSaveBeside(const std::string& surveyPath, const std::string& extension);

}  // namespace tarvex
