#include "model/files/save_proposal.h"

#include "model/files/path_name.h"

namespace tarvex {

SaveProposal ProposeSaveBeside(const std::string& surveyPath, const std::string& extension) {
    const CPathName path(surveyPath);
    if (path.GetFileTitle().empty()) return {};
    std::string folder = path.GetDirectory();
    // "/" itself stays; every other folder loses its trailing separator.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return {folder, path.GetFileTitle() + "." + extension};
}

}  // namespace tarvex
