#include "support/station/shared_times_survey.h"

#include "instruments/station/station_line_writer.h"

namespace tarvex::test {

std::string SurveyWithSharedTimes() {
    // Seconds from 10:00:00; the last mark's 60 s is 10:01:00, never a refused "10:00:60".
    const auto at = [](int second) {
        return StationTime{10, second / 60, second % 60, 0, 1, 2, 3};
    };
    std::string text;
    AppendSurveyHeaderLine(text, 1, 0);
    int sinceMark = 0;
    const auto reading = [&](int second, double value) {
        AppendReadingLine(text, StationLayout::FixedColumns, value, value + 1.5, at(second), 0);
        ++sinceMark;
    };
    const auto mark = [&](int second, long number) {
        StationMark m;
        m.x = 10.0 * static_cast<double>(number);
        m.y = 20.0;
        m.counter = sinceMark;
        m.line = 1;
        m.mark = number;
        m.flag = 4;  // the mark carries its own time
        AppendMarkLine(text, StationLayout::FixedColumns, m, at(second));
        sinceMark = 0;
    };
    reading(0, 48000.0);
    mark(0, 0);
    reading(10, 48001.0);
    reading(10, 48950.0);  // a spike
    reading(10, 48002.0);
    mark(20, 1);
    mark(20, 2);
    reading(30, 0.0);  // a drop-out
    reading(40, 48003.0);
    mark(40, 3);
    reading(50, 48004.0);
    mark(60, 4);
    return text;
}

}  // namespace tarvex::test
