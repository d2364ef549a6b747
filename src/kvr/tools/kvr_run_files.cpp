#include "kvr/tools/kvr_run_files.h"

#include "platform/atomic_file.h"
#include "platform/open_document_files.h"

namespace tarvex::kvr {

std::vector<KvrRunFile> KvrRunFilesOf(KvrTool tool, const KvrToolParams& p,
                                      const std::string& parameterPath) {
    const KvrToolInfo& info = KvrToolOf(tool);
    const std::string folder = KvrWorkingFolderOf(p.listingPath);
    std::vector<KvrRunFile> files = {
        {"the KVR database", p.kvrPath, false},
        {"the listing file", p.listingPath, true},
    };
    if (tool == kTulven || tool == kGazlin)
        files.push_back({"the coefficient file", p.coefficientPath, tool == kTulven});
    files.push_back({"the parameter file", parameterPath, true});
    files.push_back({"the tool's pointer file", folder + info.PointerFileName(), true});
    files.push_back({"the tool's result file", folder + info.ResultFileName(), true});
    return files;
}

std::string KvrRunFileClash(const std::vector<KvrRunFile>& files) {
    for (std::size_t w = 0; w < files.size(); ++w) {
        if (!files[w].written || files[w].path.empty()) continue;
        for (std::size_t other = 0; other < files.size(); ++other) {
            if (other == w || files[other].path.empty()) continue;
            // A pair of written files is told once, in the order of the list.
            if (files[other].written && other > w) continue;
            if (!NamesSameFile(files[w].path, files[other].path)) continue;
            const KvrRunFile& first = other < w ? files[other] : files[w];
            const KvrRunFile& second = other < w ? files[w] : files[other];
            return "Cannot run the KVR tool: " + second.role + " " + second.path + " is " +
                   first.role + " " + first.path + ".\nPlease choose another name.";
        }
    }
    // Nor is a file the run writes the file of an open document: checked here, before the
    // parameter and pointer files are written, not when the tool's outputs are set aside.
    for (const KvrRunFile& file : files) {
        if (!file.written || file.path.empty()) continue;
        if (std::string clash = OpenDocumentClash(file.path); !clash.empty()) return clash;
    }
    return {};
}

std::vector<std::string> KvrToolOutputsOf(KvrTool tool, const KvrToolParams& p) {
    std::vector<std::string> outputs = {p.listingPath};
    if (tool == kTulven) outputs.push_back(p.coefficientPath);
    return outputs;
}

}  // namespace tarvex::kvr
