// Text pieces of the channel and position exports: printf-style appending, the header
// lines and the coordinate-pairs rewrite of a row.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "export/export_format.h"

namespace tarvex {

class SurveyDoc;

// Appends printf-formatted text (numbers in the C locale, which the program keeps).
void Appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The header line of a channel file. Format 3 writes none (1). Coordinate pairs: checks the
// name count against the selected sensors (message and 0 on a mismatch). 0 when nothing
// would be named; the file is then to be deleted by the caller.
int WriteChannelHeader(const SurveyDoc& doc, int format, std::FILE* out,
                       const std::vector<std::string>& names);

// The header line of a position file: 1 written, 0 nothing to write (no line).
int WriteNameHeader(int format, std::FILE* out, const std::vector<std::string>& names);

// Rewrites a row of n X-Y pairs followed by n values as n lines "X Y value" (LF only).
void WriteCoordinatePairLines(std::FILE* out, int sensors, const std::string& row);

// The export switch of a channel (0 beyond the document's switches).
int IsChannelExported(const SurveyDoc& doc, int channel);
// The export switch of a channel, the switches grown to hold it.
int& ChannelExportFlag(SurveyDoc& doc, int channel);

// How many channels of a GPS track the rows write as its coordinates: X, Y, quality, HDOP and
// height, or X and Y alone for a track that has no GPS items (a column file's positions),
// whose line and mark then follow.
int CoordinateChannels(const SurveyDoc& doc);

// Whether each row's coordinates are followed by a height (longitude/latitude KVR databases).
bool RowsCarryHeight(const SurveyDoc& doc);
// How many of X and Y the rows write per sensor.
int CoordinateColumns(const SurveyDoc& doc);

// Number of sensor-position records chosen for the export.
int SelectedSensorCount(const SurveyDoc& doc);

}  // namespace tarvex
