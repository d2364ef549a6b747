// The six external processing tools of the KVR tool-chain: what the program knows of each
// (its command, menu text, program and file names, the file type of its parameter files,
// the KVR fields it works on and which of them it plots after a run).
#pragma once

#include <string>
#include <vector>

namespace tarvex::kvr {

enum KvrTool { kPrasko = 0, kTulven, kMerdok, kSolbry, kVintar, kGazlin, kKvrToolCount };

// Field numbers are 1-based KVR field numbers (1 FIDUCIAL .. 16 SPARE).
constexpr int kKvrFieldCount = 16;

struct KvrRequiredVariable {
    const char* name;
    int defaultField;
};

struct KvrToolInfo {
    KvrTool tool;
    int programId;  // the command's number (before it is moved into wx's id range)
    const char* menuText;
    const char* name;       // "PRASKO": gives "PRASKO.EXE", "PRASKO.PAR", "PRASKO.ERR"
    const char* fileType;   // "KVR PRASKO Parameter Files (*.lag)"
    const char* extension;  // "lag"
    const char* caption;    // the title of the parameter dialog
    std::vector<KvrRequiredVariable> variables;
    // The 0-based positions among the variables whose fields are plotted after the run
    // and the database reloaded; -1 when the tool only leaves a listing.
    int plotFirst = -1, plotSecond = -1;

    bool Reloads() const { return plotFirst >= 0; }
    std::string ProgramName() const { return std::string(name) + ".EXE"; }
    std::string PointerFileName() const { return std::string(name) + ".PAR"; }
    std::string ResultFileName() const { return std::string(name) + ".ERR"; }
    // "KVR PRASKO Parameter Files (*.lag)|*.lag||"
    std::string FilterString() const;
    // "Unable to launch PRASKO.EXE, make sure PRASKO.EXE is in PATH directory and try again"
    std::string LaunchFailureText() const;
};

const KvrToolInfo& KvrToolOf(KvrTool tool);
const std::vector<KvrToolInfo>& KvrTools();

// The sixteen field names of the "Mapped KVR Field" list, in field-number order.
const char* KvrFieldListName(int field);

}  // namespace tarvex::kvr
