// The opener of column files: opens a file the "Data file definition" dialog (or a preset)
// has described, in the template its load mode asks for. It never sniffs: the dispatch
// calls it only after the user has said how to read the file.
#pragma once

#include <string>

#include "model/open/file_format.h"

namespace tarvex {

// By the column settings' load mode: positions in the map template, data in the airborne
// template, a base station in the base-station template; "Positions & Data" opens the file
// twice (positions, then data) and answers with the data document. With a name path the
// document takes that name in place of the path (a temporary file written for the load).
OpenResult OpenSurferFile(const std::string& path, const std::string& namePath);
// The same, each document also named after the instrument that wrote the file.
// `options`: what the request asked of the loads; a ColumnFileReading in its format options
// is how the file's lines are read, in place of the user's import settings.
OpenResult OpenSurferFile(const std::string& path, const std::string& namePath,
                          const std::string& instrument, const OpenOptions& options = {});

// Column files as a file format. It has no place in the cascade: what nobody claimed goes
// to the column-file dialog, which sends it here.
FileFormat ColumnFileFormat();

}  // namespace tarvex
