// Export of column-import documents (XYZ, CSV and GSSI files): one row per reading at the
// position it was logged with, or spread between a position and the next one.
#pragma once

#include <cstdio>
#include <string>

namespace tarvex {

class SurveyDoc;
class IProgress;

// The grid's name list as header, then the rows, into a new file at path, never the
// document's own file. 1 done; 0 when the file cannot be written, the export was cancelled
// or gave no row (each reported): an earlier file stays as it was, and what a cancel had
// written is kept beside it as "<stem>-cut-short<ext>" (under path where no file was).
int ExportPositions(SurveyDoc& doc, int format, const std::string& path, IProgress& progress);

// 1 done, 0 cancelled; the rows written go to *rows.
int WritePositionRows(SurveyDoc& doc, int format, std::FILE* out, const std::string& path,
                      IProgress& progress, long* rows = nullptr);

}  // namespace tarvex
