// The file formats of the program, one line each, in the order that File > Open lists them
// among equal places and the cascade tries them among equal places. A new format is its
// folder plus one line here.
#pragma once

#include <vector>

#include "model/open/file_format.h"
#include "model/open/format_registry.h"

namespace tarvex {

std::vector<FileFormat> ProgramFormats();

// Adds every format of ProgramFormats() to `registry`, running each one's install; the
// settings file's [File] Type then knows the numbers and keys of the registry's lines.
void RegisterProgramFormats(FormatRegistry& registry = Formats());

}  // namespace tarvex
