/*
 * Proposes how the columns of a text file feed KVR fields, judging by the file's first line.
 * ReadSurferKvrColumns splits that line into tokens, decides whether they are names or data, finds
 * the line-number and fiducial columns and fills the mapping. MoveLineMark shifts the line mark
 * when another column is chosen, and RefusalBeforeConversion judges the final state. They share
 * one SurferKvrColumns, whose items and mapping get one entry per token.
 */
#include "kvr/surfer_to_kvr/surfer_kvr_columns.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "kvr/surfer_to_kvr/column_tokens.h"
#include "platform/ascii_case.h"

namespace tarvex::kvr {

namespace {

constexpr std::size_t kFirstLineLimit = 1998;
constexpr int kFieldCount = 16;

}  // namespace

// The label at index i belongs to field i + 1, so "TIME" at index 3 is field 4 and the order must
// not change.
const std::vector<std::string>& KvrFieldLabels() {
    static const std::vector<std::string> labels = {"FIDUCIAL",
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
                                                    "SPARE"};
    return labels;
}

bool ReadSurferKvrColumns(const std::string& path, SurferKvrColumns& columns) {
    // Drops what an earlier file left, so a false return leaves no old columns behind.
    columns = SurferKvrColumns{};
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) return false;
    if (line.size() > kFirstLineLimit) line.resize(kFirstLineLimit);
    if (!line.empty() && line.back() == '\r') line.pop_back();

    // The tokens count as names after a leading #, < or >, or when the first one starts with a
    // non-digit. The marker is erased before the split so that it does not become part of the
    // first name.
    bool names = false;
    if (!line.empty() && (line[0] == '#' || line[0] == '<' || line[0] == '>')) {
        names = true;
        line.erase(0, 1);
    }
    const std::vector<std::string_view> tokens = ColumnTokens(line);
    if (!tokens.empty() && !std::isdigit(static_cast<unsigned char>(tokens[0][0]))) names = true;

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const int column = static_cast<int>(i);
        std::string item = "  " + (names ? std::string(tokens[i]) : std::to_string(column + 1));
        const std::string upper = AsciiUpper(item);
        if (names && columns.lineColumn < 0 && upper.find("LINE") != std::string::npos) {
            columns.lineColumn = column;
            item[0] = '*';
        }
        if (columns.fiducialColumn < 0 && upper.find("FIDUCIAL") != std::string::npos)
            columns.fiducialColumn = column;
        columns.items.push_back(item);
    }
    columns.moreThan16 = tokens.size() > kFieldCount;

    // The remaining columns take fields 2 upwards from left to right. The line column is tested
    // first, so one whose name also holds FIDUCIAL maps to 0. With "#X Y LINE FIDUCIAL MAG" the
    // mapping is 2, 3, 0, 1, 4. Once field 16 is given out, further columns get 0.
    int nextField = 2;
    for (int c = 0; c < static_cast<int>(tokens.size()); ++c) {
        if (c == columns.lineColumn)
            columns.mapping.push_back(0);
        else if (c == columns.fiducialColumn)
            columns.mapping.push_back(1);
        else {
            columns.mapping.push_back(nextField <= kFieldCount ? nextField : 0);
            ++nextField;
        }
    }
    return true;
}

void MoveLineMark(SurferKvrColumns& columns, int column) {
    if (column < 0 || column >= static_cast<int>(columns.items.size())) return;
    // The old mark goes before the new one is set, so choosing the current line column again keeps
    // its star.
    if (columns.lineColumn >= 0 && columns.lineColumn < static_cast<int>(columns.items.size())) {
        std::string& old = columns.items[columns.lineColumn];
        for (std::size_t i = 0; i < 2 && i < old.size(); ++i) old[i] = ' ';
    }
    columns.items[column][0] = '*';
    columns.lineColumn = column;
}

std::string RefusalBeforeConversion(const SurferKvrColumns& columns, const std::string& outputPath,
                                    int64_t inputSize) {
    if (columns.lineColumn < 0)
        return "You MUST select column in SURFER file which represents line number\n"
               "Double click on appropriate field - it gets marked with (*)";
    bool anyField = false;
    for (int field : columns.mapping)
        if (field >= 1 && field <= kFieldCount) anyField = true;
    if (!anyField) return "No fields surfer file have been selected to map to KVR database";
    if (outputPath.empty()) return "There is no file name for output. Please assign one.";
    // A size of 0 passes; a negative one means that it could not be read.
    if (inputSize < 0)
        return "Can not find data file length.\nPlease check file is available and try again";
    return "";
}

}  // namespace tarvex::kvr
