// The opener of T-430/431 ASCII station files: claims a file whose first lines the station
// reader recognises, takes the kind of survey from the file's survey header or, for a file
// without one, from the user, and opens it in the map (or airborne) or base-station
// template (the loader then runs the station reader).
#pragma once

#include <functional>
#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenT430AsciiFile(const std::string& path, const OpenOptions& options = {});

// "430 Survey Information": the kind of survey of a station file without a survey header,
// offered with the last choice; 0 simple, 1 mapped, 2 base station (below 0: none chosen).
// The desktop program puts its dialog here; empty, the last choice is taken as it is.
std::function<int(int lastChoice)>& T430SurveyTypeQuestion();

// T-430 station files as a file format.
FileFormat T430AsciiFormat();

}  // namespace tarvex
