// The channel export: readings of multi-channel documents (time-merged sets of data
// documents and a GPS track, KVR databases) as Surfer, Geosoft or text column files, or as
// a KVR database. Rows follow time: the track's positions are walked from the oldest, the
// readings between two positions get coordinates interpolated in time (moved to each
// sensor by its offsets or a towing layback) and rows of several documents are merged by
// time.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tarvex {

class SurveyDoc;
class IProgress;

// One file at path, or with `separate` one file per taking-part document at that
// document's own export path. 1 done, 0 failed (reported). A failed header leaves no file
// (an existing one stays as it was).
int ExportChannelFiles(SurveyDoc& doc, int format, int separate, const std::string& path,
                       IProgress& progress);

// The rows of the documents (the grid's taking-part documents, in order) into out, which
// for format 3 must be seekable. path names the file in the progress title and the Plinto
// profile list. 1 done, 0 failed or cancelled (the file keeps what was written).
int WriteChannelRows(SurveyDoc& doc, int format, std::FILE* out,
                     const std::vector<SurveyDoc*>& docs, const std::string& path,
                     IProgress& progress);

}  // namespace tarvex
