/*
 * Works out the folder and name for files written beside a survey or data file. Proposals split
 * the path with CPathName, and an export proposal then passes through NumberedPastSurvey, which
 * steers it away from the survey's own file. The placing functions complete only names without a
 * folder, and PlaceToolFiles chains them.
 */
#include "model/files/save_proposal.h"

#include <filesystem>

#include "model/files/path_name.h"
#include "platform/atomic_file.h"
#include "settings/shell_settings.h"

namespace tarvex {

namespace {

bool HasFolder(const std::string& name) { return name.find_first_of("/\\") != std::string::npos; }

std::string PlaceInFolder(std::string folder, const std::string& name) {
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The root gets no second slash: "/" and "a.dat" give "/a.dat", since CPathName takes
    // "//a.dat" for a network path.
    return folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

SaveProposal ProposeSaveBeside(const std::string& surveyPath, const std::string& extension) {
    const CPathName path(surveyPath);
    if (path.GetFileTitle().empty()) return {};
    std::string folder = path.GetDirectory();
    // "/" itself stays; every other folder loses its trailing separator.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return {folder, path.GetFileTitle() + "." + extension};
}

SaveProposal ProposeExportBeside(const std::string& surveyPath, const std::string& extension) {
    SaveProposal proposal = ProposeSaveBeside(surveyPath, extension);
    if (proposal.name.empty()) return proposal;
    // The comparison needs the folder, as surveyPath carries its own; only the file name goes back
    // into the proposal.
    const std::filesystem::path first = std::filesystem::path(proposal.folder) / proposal.name;
    proposal.name =
        std::filesystem::path(NumberedPastSurvey(first.string(), surveyPath)).filename().string();
    return proposal;
}

std::string NumberedPastSurvey(const std::string& proposed, const std::string& surveyPath) {
    if (proposed.empty() || surveyPath.empty()) return proposed;
    std::filesystem::path name = proposed;
    // Each candidate is numbered from the proposed name, not from the candidate before it. The
    // loop tests against the survey alone, not against other files in the folder.
    for (int n = 2; NamesSameFile(name, surveyPath); ++n) name = NumberedSibling(proposed, "", n);
    return name.string();
}

std::string PlaceBesideSurvey(const std::string& surveyPath, const std::string& name) {
    if (name.empty() || HasFolder(name)) return name;
    const SaveProposal beside = ProposeSaveBeside(surveyPath, "");
    if (beside.folder.empty()) return name;
    return PlaceInFolder(beside.folder, name);
}

std::string PlaceInDataFolder(const std::string& name) {
    if (name.empty() || HasFolder(name)) return name;
    const std::string& last = AppShellSettings().g_strOpenPath;
    if (!last.empty()) return PlaceInFolder(last, name);
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // With an error code, current_path reports a failure instead of throwing, and the name then
    // stays bare.
    return ec ? name : PlaceInFolder(here.string(), name);
}

void PlaceToolFiles(std::string& dataFile, std::initializer_list<std::string*> others) {
    // Placed first, because the other names take their folder from the completed path.
    dataFile = PlaceInDataFolder(dataFile);
    for (std::string* name : others) *name = PlaceBesideSurvey(dataFile, *name);
}

}  // namespace tarvex
