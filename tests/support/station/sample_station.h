// A small station file built by the writer, and a document to load station files into,
// for the station reader's tests and the station probe.
#pragma once

#include <memory>
#include <string>

#include "model/document/survey_doc.h"
#include "model/load/open_options.h"

namespace tarvex::test {

constexpr int kSampleBaseYear = 3;

// Aurix line, header "99 1 1 0.5", readings (one with a deleted value), marks with and
// without their own time, pause and unpause, a field note, a TRSV note and serial texts
// of two channels. Lines end with CR LF.
std::string SampleStationFile();

// Reading `i` of a long walking survey (values and times cycling through the day, 6/15/03,
// fixed columns) and, after every hundredth reading, its mark: what the big-file tests and the
// open benchmarks write, line by line, after a survey header.
void AppendWalkingSurveyReading(std::string& text, int i);

// A document with empty record containers and the sample's base year, ready for an import.
std::unique_ptr<SurveyDoc> EmptySurvey();

// Loads a station file the way the document loader does with the given survey value.
// Returns Load()'s result; the document keeps what was read.
// `open`: the rest of what the open asks (a GPS track, an auxiliary part).
int LoadStation(SurveyDoc& doc, const std::string& path, int surveyValue, bool geographic,
                OpenOptions open = {});

// "readings N", "positions N", the first reading's three values in thousandths and the
// first position's X and Y, one per line.
std::string ProbeSummary(SurveyDoc& doc);

}  // namespace tarvex::test
