/*
 * Writes one fixed sequence of records through TimedStationLines, whose running count goes into
 * the marks. The order of the calls is therefore part of the data: moving a reading past a mark
 * changes the counters of the marks around it.
 */
#include "support/station/shared_times_survey.h"

#include "support/station/timed_station_lines.h"

namespace tarvex::test {

std::string SurveyWithSharedTimes() {
    // Seconds from 10:00:00; the last mark's 60 s is 10:01:00, never a refused "10:00:60".
    const auto at = [](int second) {
        return StationTime{10, second / 60, second % 60, 0, 1, 2, 3};
    };
    TimedStationLines lines;
    AppendSurveyHeaderLine(lines.text, 1, 0);
    const auto reading = [&](int second, double value) {
        lines.Reading(value, value + 1.5, at(second));
    };
    const auto mark = [&](int second, long number) {
        lines.Mark(10.0 * static_cast<double>(number), 20.0, number, at(second));
    };
    reading(0, 48000.0);
    mark(0, 0);
    reading(10, 48001.0);
    reading(10, 48950.0);  // a spike
    reading(10, 48002.0);
    mark(20, 1);
    // No reading comes between these two marks, so mark 1 counts three readings and mark 2 counts
    // none.
    mark(20, 2);
    reading(30, 0.0);  // a drop-out
    reading(40, 48003.0);
    mark(40, 3);
    reading(50, 48004.0);
    mark(60, 4);
    return lines.text;
}

}  // namespace tarvex::test
