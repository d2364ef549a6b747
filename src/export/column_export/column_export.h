// Magnetometer and gradiometer surveys as column files for gridding software, in a format
// the column export offers (export_format.h): Surfer (plain columns, ".dat") or Geosoft (a
// "/" header and a "LINE" record before each line, ".xyz"). The columns, sensor layout,
// gradient bias and separation and walking direction are the survey grid's export settings.
#pragma once

#include <string>

#include "export/export_format.h"

namespace tarvex {

class IProgress;
class SurveyDoc;

// Writes the file through a temporary file beside it, which replaces the target only when
// complete. 1 when written; 0 when the user cancelled, the survey gave no row, the file
// could not be written or is the document's own, or the stored format number is not one the
// column export offers (each but the cancel reported): the target is then as it was.
int ExportColumnFile(SurveyDoc& doc, const std::string& path, int stored, IProgress& progress);

inline int ExportSurfer(SurveyDoc& doc, const std::string& path, IProgress& progress) {
    return ExportColumnFile(doc, path, kFormatSurfer, progress);
}
inline int ExportGeosoft(SurveyDoc& doc, const std::string& path, IProgress& progress) {
    return ExportColumnFile(doc, path, kFormatGeosoft, progress);
}

}  // namespace tarvex
