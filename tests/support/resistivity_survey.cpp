#include "support/resistivity_survey.h"

#include "instruments/station/station_line_writer.h"

namespace tarvex::test {

double ResistivityReading(int line, int i) { return 100.0 * line + 10.0 * i; }

namespace {

// Line l's reading i is read at second i + 1 of its 10 s walk from x = 0 to x = 10 m.
std::string StationFile(bool twoReceivers, const std::function<double(int line, int i)>& reading) {
    std::string out;
    const double interval = 1.0;
    AppendSurveyHeaderLine(out, 0, 0, &interval);
    const double geometry[4] = {1.0, 2.0, 2.0, 2.0};
    for (int line = 1; line <= 2; ++line) {
        const int start = (line - 1) * 20;
        auto at = [start](int s) { return StationTime{10, 0, start + s, 0, 1, 2, 3}; };
        StationMark mark;
        mark.line = line;
        mark.mark = 0;
        mark.x = 0.0;
        mark.y = 5.0 * (line - 1);
        mark.flag = 4;  // the mark carries its own time
        AppendMarkLine(out, StationLayout::FixedColumns, mark, at(0));
        AppendTrsvLine(out, kTagFieldNote, geometry, at(0));
        for (int i = 0; i < 9; ++i) {
            const double value = reading(line, i);
            AppendReadingLine(out, StationLayout::FixedColumns, value, twoReceivers ? value + 1.0 : 0.0,
                              at(i + 1), 0);
        }
        mark.mark = 1;
        mark.x = 10.0;
        mark.counter = 9;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, at(10));
    }
    return out;
}

}  // namespace

std::string ResistivityStationFile(bool twoReceivers) { return StationFile(twoReceivers, ResistivityReading); }

std::string ResistivityFieldStationFile(const std::function<double(double x, double y)>& reading) {
    return StationFile(false, [&](int line, int i) { return reading(i + 1.0, 5.0 * (line - 1)); });
}

}  // namespace tarvex::test
