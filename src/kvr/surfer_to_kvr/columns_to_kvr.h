// Turning a white-space-separated column file into a new-format KVR database: one column
// gives the line numbers, the others feed chosen KVR fields.
#pragma once

#include <cstdint>
#include <string>

#include "platform/progress.h"

namespace tarvex::kvr {

// mapping[i] is the KVR field (1 Fiducial .. 16 Spare) that column i feeds, 0 none; when two
// columns name one field the later one feeds it. lineColumn is the 0-based column of the
// line numbers. 0 on success; -1 with the reason in message. The database goes to a
// temporary file in the output's folder and replaces the output only when complete. A
// cancel through the progress hook completes a database of the lines read so far, which
// goes where no file was, or beside an existing output as "<stem>-cut-short<ext>" (the
// output stays as it was); the run is then no success, and message says where it went.
int ConvertColumnsToKvr(const std::string& inputPath, const std::string& outputPath,
                        const int* mapping, int columns, int lineColumn, std::string& message);

// The progress window the converter reports to, and the input's size in bytes. With no
// window the conversion runs silently; with a size of 0 it stops at once (the database
// then holds no line). Cleared with nullptr.
void SetColumnsToKvrProgress(IProgress* progress, int64_t totalSize);

}  // namespace tarvex::kvr
