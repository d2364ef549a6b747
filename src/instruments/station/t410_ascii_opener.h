// The opener of T-410 station files: claims a file whose layout the T-410 reader
// recognises, asks the kind of survey and the year it started (the file holds days of the
// year only), and opens it in the map (or airborne) or base-station template; the loader
// then runs the T-410 reader with the answers.
#pragma once

#include <functional>
#include <string>

#include "model/open/file_format.h"

namespace tarvex {

OpenResult OpenT410AsciiFile(const std::string& path, const OpenOptions& options = {});

// "410 Survey Information": offered the last survey kind (0 one sensor, 1 gradiometer,
// 2 base station) and a full year, it leaves the user's answers in both. The desktop
// program puts its dialog here; empty, the offered values are taken as they are.
std::function<void(int& surveyKind, int& fullYear)>& T410SurveyInfoQuestion();

// T-410 station files as a file format. Its second place in the cascade ends the cascade
// for a user who last chose its line of File > Open: they want instrument files only.
FileFormat T410AsciiFormat();

}  // namespace tarvex
