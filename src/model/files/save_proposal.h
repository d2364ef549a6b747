// Where a file dialog that saves something made from a survey starts: in the survey's
// folder, with the survey's name and the extension of what is saved (Save As proposes
// "line5.stn" for "line5.csv", the grid export "line5.grd"), so that the user does not
// hunt for the folder the survey came from.
#pragma once

#include <initializer_list>
#include <string>

namespace tarvex {

struct SaveProposal {
    std::string folder;  // empty when the survey has no file yet
    std::string name;    // empty likewise
};

// extension without its dot.
SaveProposal ProposeSaveBeside(const std::string& surveyPath, const std::string& extension);
// The same for an export, which must never be the survey's own file: where the survey has
// that extension already ("line5.dat" exported as ".dat"), the name is numbered
// ("line5-2.dat").
SaveProposal ProposeExportBeside(const std::string& surveyPath, const std::string& extension);
// A proposed export name, numbered in the same way when it names the survey's own file.
std::string NumberedPastSurvey(const std::string& proposed, const std::string& surveyPath);

// A remembered output name with no folder of its own (a first default such as
// "Resivane.Res2dinv.dat") put in the survey's folder, so it does not land wherever the
// program was started; a name with its folder, or a survey with no file yet, stays as it is.
std::string PlaceBesideSurvey(const std::string& surveyPath, const std::string& name);

// The same for a file that comes from no survey (a capture from an instrument): a name
// without a folder goes in the folder last chosen in File > Open, else in the working folder.
std::string PlaceInDataFolder(const std::string& name);

}  // namespace tarvex

namespace tarvex {

// The files a tool (a wizard that reads a data file and writes its results) starts from: a
// data file name without a folder goes in the data folder (PlaceInDataFolder), and every
// other name without a folder beside the data file, keeping its text ("output.dat" becomes
// "<data file's folder>/output.dat"). Names with a folder stay as they are.
void PlaceToolFiles(std::string& dataFile, std::initializer_list<std::string*> others);

}  // namespace tarvex
