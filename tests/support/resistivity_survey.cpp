/*
 * Generates station files as text in two ways. StationFile appends records straight to the output,
 * and three public functions differ only in the walks and reading function they hand it.
 * ResistivityPassesStationFile collects its records first so that it can join them in either
 * order. Values come from plain formulas, so a test can compute what it expects.
 */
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
            // The second receiver reads 1 more than the first, which tells the two apart.
            AppendReadingLine(out, StationLayout::FixedColumns, value,
                              twoReceivers ? value + 1.0 : 0.0, at(i + 1), 0);
        }
        mark.mark = 1;
        mark.x = walk.x1;
        mark.y = walk.y1;
        // Nine readings since the start mark.
        mark.counter = 9;
        AppendMarkLine(out, StationLayout::FixedColumns, mark, at(10));
    }
    return out;
}

// Two lines along X, 10 m long and 5 m apart.
const std::vector<ResvWalk> kTwoLines = {{0.0, 0.0, 10.0, 0.0}, {0.0, 5.0, 10.0, 5.0}};

// Rounding to whole hundredths first lets every field come from one integer: 110.5 s is 11050,
// which gives minute 1, second 50, hundredths 50.
StationTime At(double seconds) {
    const int hundredths = static_cast<int>(seconds * 100.0 + 0.5);
    return StationTime{10, hundredths / 6000, hundredths / 100 % 60, hundredths % 100, 1, 2, 3};
}

}  // namespace

// Pass 1 starts at 190 s, that is 10:03:10.
double PassStartTime(int pass) { return 60.0 + kPassSeconds * pass; }
double PassReading(int pass, int i) { return 100.0 + 10.0 * pass + 0.5 * i; }

std::string ResistivityPassesStationFile(bool newestFirst, double gap) {
    std::vector<std::string> records;  // oldest first
    for (int pass = 0; pass < kPassCount; ++pass) {
        const bool east = pass % 2 == 0;
        const double t0 = PassStartTime(pass);
        // The walk covers 1 m per second, so seconds serve as metres; on a way back, 30 s is x =
        // 70.
        auto along = [&](double seconds) { return east ? seconds : kPassLength - seconds; };
        // The counter is the number of readings since the previous mark: 50 at the middle mark for
        // readings 1 to 50, then 49 at the end for 51 to 99.
        auto mark = [&](int number, double seconds, long counter) {
            StationMark m;
            m.line = pass + 1;
            m.mark = number;
            m.x = along(seconds);
            m.y = kPassY + gap * pass;
            m.counter = counter;
            m.flag = 4;  // the mark carries its own time
            std::string out;
            AppendMarkLine(out, StationLayout::FixedColumns, m, At(t0 + seconds));
            records.push_back(out);
        };
        mark(0, 0.0, 0);
        const double geometry[4] = {2.0, 5.0, 5.0 * (pass + 1), 5.0};
        std::string note;
        AppendTrsvLine(note, kTagFieldNote, geometry, At(t0));
        records.push_back(note);
        for (int i = 1; i < 100; ++i) {
            std::string reading;
            AppendReadingLine(reading, StationLayout::FixedColumns, PassReading(pass, i), 0.0,
                              At(t0 + i), 0);
            records.push_back(reading);
            // Added right after reading 50 to keep the records in time order, which the reversal
            // below relies on.
            if (i == 50) mark(1, 50.5, 50);
        }
        mark(2, 100.0, 49);
    }
    std::string out;
    const double interval = 1.0;
    // The header stays first in both orders; only the records are reversed.
    AppendSurveyHeaderLine(out, 0, 0, &interval);
    if (newestFirst)
        for (auto r = records.rbegin(); r != records.rend(); ++r) out += *r;
    else
        for (const std::string& r : records) out += r;
    return out;
}

std::string ResistivityStationFile(bool twoReceivers) {
    return StationFile(kTwoLines, twoReceivers, ResistivityReading);
}

std::string ResistivityFieldStationFile(const std::function<double(double x, double y)>& reading) {
    return StationFile(kTwoLines, false,
                       [&](int line, int i) { return reading(i + 1.0, 5.0 * (line - 1)); });
}

std::string ResistivityWalkedStationFile(const std::vector<ResvWalk>& walks,
                                         const std::function<double(int walk, int i)>& reading) {
    // StationFile counts lines from 1, the caller's walks count from 0.
    return StationFile(walks, false, [&](int line, int i) { return reading(line - 1, i); });
}

}  // namespace tarvex::test
