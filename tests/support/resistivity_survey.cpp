#include "support/resistivity_survey.h"

#include "instruments/station/station_line_writer.h"

namespace tarvex::test {

double ResistivityReading(int line, int i) { return 100.0 * line + 10.0 * i; }

namespace {

// Line l's reading i is read at second i + 1 of its 10 s walk.
std::string StationFile(const std::vector<ResvWalk>& walks, bool twoReceivers,
                        const std::function<double(int line, int i)>& reading) {
    std::string out;
    const double interval = 1.0;
    AppendSurveyHeaderLine(out, 0, 0, &interval);
    const double geometry[4] = {1.0, 2.0, 2.0, 2.0};
    for (int line = 1; line <= static_cast<int>(walks.size()); ++line) {
        const ResvWalk& walk = walks[static_cast<std::size_t>(line - 1)];
        const int start = (line - 1) * 20;
        auto at = [start](int s) {
            return StationTime{10, (start + s) / 60, (start + s) % 60, 0, 1, 2, 3};
        };
        StationMark mark;
        mark.line = line;
        mark.mark = 0;
        mark.x = walk.x0;
        mark.y = walk.y0;
        mark.flag = 4;  // the mark carries its own time
        AppendMarkLine(out, StationLayout::FixedColumns, mark, at(0));
        AppendTrsvLine(out, kTagFieldNote, geometry, at(0));
        for (int i = 0; i < 9; ++i) {
            const double value = reading(line, i);
            AppendReadingLine(out, StationLayout::FixedColumns, value,
                              twoReceivers ? value + 1.0 : 0.0, at(i + 1), 0);
        }
        mark.mark = 1;
        mark.x = walk.x1;
        mark.y = walk.y1;
        mark.counter = 9;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, at(10));
    }
    return out;
}

// Two lines along X, 10 m long and 5 m apart.
const std::vector<ResvWalk> kTwoLines = {{0.0, 0.0, 10.0, 0.0}, {0.0, 5.0, 10.0, 5.0}};

}  // namespace

std::string ResistivityStationFile(bool twoReceivers) {
    return StationFile(kTwoLines, twoReceivers, ResistivityReading);
}

std::string ResistivityFieldStationFile(const std::function<double(double x, double y)>& reading) {
    return StationFile(kTwoLines, false,
                       [&](int line, int i) { return reading(i + 1.0, 5.0 * (line - 1)); });
}

std::string ResistivityWalkedStationFile(const std::vector<ResvWalk>& walks,
                                         const std::function<double(int walk, int i)>& reading) {
    return StationFile(walks, false, [&](int line, int i) { return reading(line - 1, i); });
}

}  // namespace tarvex::test
