// Where the program finds the files that ship with it.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// A data file of the program (pattern file, converter style, tips): the program's own
// folder when the file is there, else the installed data folder.
std::string MakeProgramFolderPath(const std::string& name);

// Windows keeps third-party programs in one folder; Linux has none, so this is empty.
std::string GetProgramFilesFolder();

// Appends the path of every file below the folder, sorted; symbolic links to folders are
// not followed, so a link loop cannot make the walk endless.
void FindFilesRecursive(const std::string& folder, std::vector<std::string>& files);

}  // namespace tarvex
