// A column-import document (XYZ, CSV, GSSI files) made in code for the position export: one
// line of three positions 10 m apart, two readings logged at each.
#pragma once

#include <memory>

#include "model/document/survey_doc.h"

namespace tarvex::test {

// One line of three positions 10 m apart, two readings logged at each; the second channel
// holds the station number, as column imports keep it.
// With spread, the positions carry the source flag by which the "Line #" and profiler imports
// tell the grid that a position's readings run on towards the next one.
// With twoLines the last position is a line of its own.
std::unique_ptr<SurveyDoc> ColumnDocument(bool spread = false, bool twoLines = false);

}  // namespace tarvex::test
