// Files other programs write that look like text or data but are no surveys: RES2DINV data
// files (the resistivity export's output, or an inversion program's input) and Surfer grids.
// The open chain recognises them only to say what they are, instead of offering them to the
// column-file dialog, whose columns would be a title line or binary bytes.
#pragma once

#include <string>
#include <string_view>

#include "model/open/file_format.h"

namespace tarvex {

enum class OtherProgramFile { None, Res2dinv, SurferGrid };

// From the first bytes of a file: a Surfer grid by its tag ("DSAA", "DSBB", "DSRB"), a
// RES2DINV data file by its head (a title line, then a line holding only the electrode
// spacing and one holding only the array type, 1 to 17).
OtherProgramFile SniffOtherProgramFile(std::string_view head);

// Claims such a file and says what it is; declines every other file.
OpenResult OpenOtherProgramFile(const std::string& path);

// The format: grids are told first in the cascade (their tag is certain), RES2DINV files last,
// once every reader of the program has declined them.
FileFormat OtherProgramFileFormat();

}  // namespace tarvex
