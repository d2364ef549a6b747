#include "import/other_programs/other_program_files.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/dialog_number_text.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr std::size_t kHeadBytes = 4096;
constexpr int kLargestArrayType = 17;

// The pieces of a line between blanks, tabs and commas (RES2DINV writers use all three).
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t,\r", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t,\r", start);
        if (end == std::string_view::npos) end = line.size();
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

// The line holds one number and nothing else.
bool OnlyNumber(std::string_view line, double& value) {
    const std::vector<std::string_view> pieces = Pieces(line);
    if (pieces.size() != 1) return false;
    const std::optional<double> number = ParseWholeNumber(pieces[0]);
    if (!number) return false;
    value = *number;
    return true;
}

bool IsRes2dinv(std::string_view head) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (lines.size() < 4) {
        const std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) return false;  // too short to judge
        lines.push_back(head.substr(at, end - at));
        at = end + 1;
    }
    if (lines[0].find('\0') != std::string_view::npos) return false;
    double spacing = 0, arrayType = 0;
    return OnlyNumber(lines[1], spacing) && spacing > 0 && OnlyNumber(lines[2], arrayType) &&
           arrayType >= 1 && arrayType <= kLargestArrayType && arrayType == std::floor(arrayType);
}

}  // namespace

OtherProgramFile SniffOtherProgramFile(std::string_view head) {
    const std::string_view tag = head.substr(0, 4);
    if (tag == "DSAA" || tag == "DSBB" || tag == "DSRB") return OtherProgramFile::SurferGrid;
    if (IsRes2dinv(head)) return OtherProgramFile::Res2dinv;
    return OtherProgramFile::None;
}

namespace {

// Claims the file when it is of one of the kinds given.
OpenResult OpenIfOneOf(const std::string& path, bool grids, bool res2dinv) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return OpenResult::NotMine();
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const OtherProgramFile kind = SniffOtherProgramFile(head);
    if (kind == OtherProgramFile::None || (kind == OtherProgramFile::SurferGrid && !grids) ||
        (kind == OtherProgramFile::Res2dinv && !res2dinv))
        return OpenResult::NotMine();
    const std::string name = std::filesystem::path(path).filename().string();
    ShowMessage(name +
                    (kind == OtherProgramFile::SurferGrid
                         ? " is a Surfer grid"
                         : " is a RES2DINV data file (resistivity readings for inversion)") +
                    ", not a survey: it cannot be opened as one.",
                MsgIcon::Information);
    return OpenResult::NothingOpened();
}

}  // namespace

OpenResult OpenOtherProgramFile(const std::string& path) { return OpenIfOneOf(path, true, true); }

FileFormat OtherProgramFileFormat() {
    FileFormat f;
    f.key = "other-programs";
    f.name = "Other programs' files";
    // A grid's tag is certain and a logger's reader would take its binary bytes for records:
    // grids are told first. A RES2DINV file is judged by its head only, after every reader.
    f.cascade = {{50,
                  "Surfer grids",
                  [](const OpenRequest& r) { return OpenIfOneOf(r.path, true, false); },
                  {}},
                 {1900,
                  "RES2DINV data",
                  [](const OpenRequest& r) { return OpenIfOneOf(r.path, false, true); },
                  {}}};
    f.open = OpensPath(OpenOtherProgramFile);
    return f;
}

}  // namespace tarvex
