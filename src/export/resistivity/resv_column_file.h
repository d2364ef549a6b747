// The resistivity points of chosen lines as a Surfer or Geosoft column file: position,
// height, n factor, apparent resistivity, raw reading, line, mark, time and date per point.
#pragma once

#include <string>

namespace tarvex {

class IProgress;
class SurveyDoc;
struct ResvLineData;

struct ResvColumnOptions {
    bool geosoft = false;  // "/ " header and a "LINE" record per line and receiver run
    bool latLon = false;   // positions back to longitude and latitude of the current system
};

// `data` must hold the time, line number, receiver, raw value, height and mark outputs.
// Writes through a temporary file that replaces `path` only when complete. Returns 1 when
// written; 0 when there is no point, the file could not be written or is the document's own
// (each reported), or the user cancelled: an existing file then stays as it was.
int WriteResvColumnFile(const SurveyDoc& doc, const ResvLineData& data, const std::string& path,
                        const ResvColumnOptions& options, IProgress& progress);

}  // namespace tarvex
