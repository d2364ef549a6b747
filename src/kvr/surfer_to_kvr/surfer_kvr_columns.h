// What the "Import SURFER file to KVR database" dialog learns from the input's first line:
// one list item per column, the line-number and fiducial columns found by name, and the
// first mapping of columns to KVR fields it proposes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::kvr {

// The KVR field labels of the dialogs, field 1 (FIDUCIAL) to 16 (SPARE).
const std::vector<std::string>& KvrFieldLabels();

struct SurferKvrColumns {
    std::vector<std::string> items;  // "  name" or "  n"; the line column's starts with "*"
    int lineColumn = -1;
    int fiducialColumn = -1;
    std::vector<int> mapping;  // per column: KVR field 1..16, 0 none
    bool moreThan16 = false;   // "Warning: Number of fields in SURFER file exceeds 16"
};

// False when the file cannot be opened or holds no line.
bool ReadSurferKvrColumns(const std::string& path, SurferKvrColumns& columns);

// Makes column the line-number column: the old one loses its "*", the new one gets it.
void MoveLineMark(SurferKvrColumns& columns, int column);

// The refusal the dialog's Ok shows (stop icon), or "" when the conversion may run.
// inputSize is -1 when the input's size cannot be read.
std::string RefusalBeforeConversion(const SurferKvrColumns& columns, const std::string& outputPath,
                                    int64_t inputSize);

}  // namespace tarvex::kvr
