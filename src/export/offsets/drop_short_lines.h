// Lines too short for the direction fits of the along-track offsets.
#pragma once

namespace tarvex {

class SurveyDoc;

constexpr int kNoLineExamined = 268435455;

// Examines every run of positions with one line number whose grid line is not deleted,
// the newest run too. Returns the smallest number of undeleted positions of an examined
// run (kNoLineExamined when none). With deleteThem each run below minCount loses its grid
// line (and its positions); with deletedCount those runs are counted and reported as
// "line deleted" on the diagnostics stream.
int DropShortLines(SurveyDoc& doc, int minCount, int deleteThem, int* deletedCount);

}  // namespace tarvex
