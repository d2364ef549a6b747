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
// document's own export path. 1 done, 0 failed (reported) or cancelled. A file whose export
// fails stays as it was; a cancelled one keeps the rows written so far. With separate files
// a document that fails does not stop the others, a cancel ends the whole export.
int ExportChannelFiles(SurveyDoc& doc, int format, int separate, const std::string& path,
                       IProgress& progress);

// What became of the rows: a failed export (reported) is to be dropped, a cancelled one
// keeps what it wrote.
enum ChannelRowsResult { kRowsFailed = 0, kRowsWritten = 1, kRowsCancelled = 2 };

// The rows of the documents (the grid's taking-part documents, in order) into out, which
// for format 3 must be seekable. path names the file in the progress title and the Plinto
// profile list. A ChannelRowsResult.
int WriteChannelRows(SurveyDoc& doc, int format, std::FILE* out,
                     const std::vector<SurveyDoc*>& docs, const std::string& path,
                     IProgress& progress);

}  // namespace tarvex
