/*
 * Holds the fixed facts about each KVR tool and the names of the KVR fields. The tool table is
 * built once, on first use, and callers reach one entry through KvrToolOf or walk them all through
 * KvrTools. File names, the file filter and the launch message are put together from an entry's
 * short texts, so a tool's name is spelled in one place for all of them.
 */
#include "kvr/tools/kvr_tool_table.h"

namespace tarvex::kvr {

std::string KvrToolInfo::FilterString() const {
    return std::string(fileType) + "|*." + extension + "||";
}

std::string KvrToolInfo::LaunchFailureText() const {
    const std::string program = ProgramName();
    return "Unable to launch " + program + ", make sure " + program +
           " is in PATH directory and try again";
}

// The entries must stand in the order of the KvrTool enum, because KvrToolOf uses the enum value
// as the index. An entry's last two numbers are positions in its own variable list: SOLBRY's 1 and
// 2 mean MASTER MAG and RECONSTRUCTED. PRASKO and TULVEN leave them out, so both stay -1 and
// Reloads() is false.
const std::vector<KvrToolInfo>& KvrTools() {
    static const std::vector<KvrToolInfo> tools = {
        {kPrasko,
         32917,
         "Compute Sensor &Lag",
         "PRASKO",
         "KVR PRASKO Parameter Files (*.lag)",
         "lag",
         "Compute Sensor Lag",
         {{"SLAVE MAG", 9}, {"MASTER MAG", 10}}},
        {kTulven,
         32918,
         "Compute Ship's Heading &Coefficients",
         "TULVEN",
         "KVR TULVEN Parameter Files (*.hcf)",
         "hcf",
         "Compute Ship's Heading Coefficients",
         {{"SLAVE MAG", 9}, {"MASTER MAG", 10}, {"HEADING", 7}}},
        {kMerdok,
         32919,
         "Integrate Grdient and Compute &Derivative",
         "MERDOK",
         "KVR MERDOK Parameter Files (*.int)",
         "int",
         "Integrate Gradient and Compute Derivative",
         {{"FIDUCIAL", 1},
          {"SLAVE MAG", 9},
          {"MASTER MAG", 10},
          {"INTEGRAL", 14},
          {"DERIVATIVE", 15},
          {"DIFFERENCE", 16}},
         2,
         3},
        {kSolbry,
         32920,
         "&Reconstruct Magnetic Field",
         "SOLBRY",
         "KVR SOLBRY Parameter Files (*.rcn)",
         "rcn",
         "Reconstruct Magnetic Field",
         {{"SLAVE MAG", 9}, {"MASTER MAG", 10}, {"RECONSTRUCTED", 12}, {"VARIATION", 13}},
         1,
         2},
        {kVintar,
         32921,
         "Relocate &Sensors",
         "VINTAR",
         "KVR VINTAR Parameter Files (*.rlc)",
         "rlc",
         "Relocate Sensors",
         {{"X LOCATION", 2},
          {"Y LOCATION", 3},
          {"TIME", 4},
          {"X LOCATION MID POINT", 5},
          {"Y LOCATION MID POINT", 6},
          {"HEADING", 7},
          {"SPEED", 8}},
         5,
         6},
        {kGazlin,
         32915,
         "Remove Ship's &Heading Effects",
         "GAZLIN",
         "KVR GAZLIN Parameter Files (*.hdg)",
         "hdg",
         "Remove Ship's Heading Effects",
         {{"FIDUCIAL", 1}, {"HEADING", 7}, {"SLAVE MAG", 9}, {"SLAVE MAG HDG COR", 11}},
         2,
         3},
    };
    return tools;
}

// The index is not checked: kKvrToolCount is a count, not a tool, and must not be passed.
const KvrToolInfo& KvrToolOf(KvrTool tool) { return KvrTools()[tool]; }

const char* KvrFieldListName(int field) {
    static const char* const names[kKvrFieldCount] = {
        "FIDUCIAL",
        "X LOCATION",
        "Y LOCATION",
        "TIME",
        "X LOCATION MID POINT",
        "Y LOCATION MID POINT",
        "HEADING",
        "SPEED",
        "SLAVE MAG",
        "MASTER MAG",
        "SLAVE MAG HDG COR",
        "RECONSTRUCTED",
        "VARIATION",
        "INTEGRAL",
        "DERIVATIVE",
        "SPARE",
    };
    // Field numbers start at 1 and the array at 0, so field 9 reads names[8], "SLAVE MAG". Numbers
    // such as 0 or 17 have no name.
    return field >= 1 && field <= kKvrFieldCount ? names[field - 1] : "";
}

}  // namespace tarvex::kvr
