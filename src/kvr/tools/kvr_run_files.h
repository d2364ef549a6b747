// Every file one run of a KVR tool reads or writes, and the check that no file the run
// writes is another of its files under a second name: a listing typed as the database's
// own name would otherwise put the database on the list of files the tool replaces.
#pragma once

#include <string>
#include <vector>

#include "kvr/tools/kvr_tool_params.h"

namespace tarvex::kvr {

struct KvrRunFile {
    std::string role;  // as messages name it: "the KVR database", "the listing file", ...
    std::string path;
    bool written = false;  // the run writes it (or removes it before the tool starts)
};

// The database, the listing, the coefficient file (TULVEN writes it, GAZLIN reads it),
// the parameter file and, in the working folder, the tool's pointer and result files.
std::vector<KvrRunFile> KvrRunFilesOf(KvrTool tool, const KvrToolParams& params,
                                      const std::string& parameterPath);

// Empty when each file the run writes is none of its other files and no open document's
// file (compared by identity, through links and any spelling); otherwise the refusal, naming
// both files.
std::string KvrRunFileClash(const std::vector<KvrRunFile>& files);

// The files the tool itself writes over: the listing, and TULVEN's coefficient file.
std::vector<std::string> KvrToolOutputsOf(KvrTool tool, const KvrToolParams& params);

}  // namespace tarvex::kvr
