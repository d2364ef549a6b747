// A station file whose readings and marks share times, for the tests of the commands that
// smooth duplicate times and of what their undo gives back.
#pragma once

#include <string>

namespace tarvex::test {

// A line of five timed marks (x 0 to 40, y 20) with readings between them from 10:00:00 to
// 10:01:00, in the fixed columns the save writes, each record read without a notice: three
// readings at 10 s and two marks at 20 s share a time, and a spike (48950) and a drop-out (0)
// stand among the readings, so every filter finds something to change. Header "99 1 0",
// lines end with CR LF.
std::string SurveyWithSharedTimes();

}  // namespace tarvex::test
