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
class RefusedLines;

// One file at path, or with `separate` one file per taking-part document at that
// document's own export path, each with its profile list where one is asked for. Every name
// is checked against the others and the files of the documents exported before anything is
// written. 1 done; 0 failed, cancelled or nothing written (each reported). A file whose export
// fails, is cancelled or gets no row stays as it was; what a cancel had written is kept
// beside it as "<stem>-cut-short<ext>" (under the name itself where no file was). With
// separate files a document that fails does not stop the others, a cancel ends the whole
// export. A KVR database saved as one tells what its file no longer holds: the records the
// walk could not place (the Save then returns 0: the survey holds records its file lacks) and,
// written over the database's own file, the damaged records refused when it was opened.
// Exported in any other format, alone or in separate files, it tells the records the walk
// could not place as well. A file whose readings reach past the base readings' span says how
// many got no diurnal value.
int ExportChannelFiles(SurveyDoc& doc, int format, int separate, const std::string& path,
                       IProgress& progress);

// What became of the rows: a failed export (reported) is to be dropped, a cancelled one
// keeps what it wrote.
enum ChannelRowsResult { kRowsFailed = 0, kRowsWritten = 1, kRowsCancelled = 2 };

// The Plinto profile list the rows of these documents go with ("" when none): the first
// document's list, where it asks for one and the format has lists.
std::string ProfileListOf(const std::vector<SurveyDoc*>& docs, int format);

// The rows of the documents (the grid's taking-part documents, in order) into out, which
// for format 3 must be seekable. path names the file in the progress title and the Plinto
// profile list, whose entries go to profileList (the caller's output for
// ProfileListOf(docs, format); null for none). A ChannelRowsResult; the records of a KVR
// database that the walk could not place in time (their time runs back before records
// written already) are noted in `leftOut`, the export's tally of the file, to be told; the
// readings written go to *rows, and the readings written without a diurnal value, outside
// the base readings' span, to *outsideBase.
int WriteChannelRows(SurveyDoc& doc, int format, std::FILE* out,
                     const std::vector<SurveyDoc*>& docs, const std::string& path,
                     IProgress& progress, RefusedLines& leftOut, std::FILE* profileList = nullptr,
                     long* rows = nullptr, long* outsideBase = nullptr);

}  // namespace tarvex
