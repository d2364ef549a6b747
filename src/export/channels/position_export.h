// Export of column-import documents (XYZ, CSV and GSSI files): one row per reading at the
// position it was logged with, or spread between a position and the next one.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex {

class SurveyDoc;
class IProgress;

// The grid's name list as header, then the rows, into a new file at path. 1 done (also after
// a cancel, which keeps the rows written), 0 when the file cannot be written (reported).
int ExportPositions(SurveyDoc& doc, int format, const std::string& path, IProgress& progress);

// 1 done, 0 cancelled.
int WritePositionRows(SurveyDoc& doc, int format, std::FILE* out, const std::string& path,
                      IProgress& progress);

}  // namespace tarvex
