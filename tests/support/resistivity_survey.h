// A small resistivity survey written oldest first: two parallel lines along X, 10 m
// long and 5 m apart, each with a mark at either end and nine readings a second apart
// between them, and the array geometry of the line (F 1, P 2, S 2, C 2 m) noted after its
// first mark. With two receivers each reading carries a second receiver's value.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarvex::test {

std::string ResistivityStationFile(bool twoReceivers = false);

// The same survey with the reading logged at (x, y) given by `reading` (one receiver); the
// readings lie 1 m apart from x = 1 to 9 m, line 1 at y = 0 and line 2 at y = 5 m.
std::string ResistivityFieldStationFile(const std::function<double(double x, double y)>& reading);

// A line walked from (x0, y0) to (x1, y1) metres in 10 s.
struct ResvWalk {
    double x0, y0, x1, y1;
};
// Lines walked as given (line l + 1 is walks[l]), the same geometry, nine readings each at
// seconds 1 to 9 of the walk, one receiver; reading(l, i) is the value of walk l's reading i.
std::string ResistivityWalkedStationFile(const std::vector<ResvWalk>& walks,
                                         const std::function<double(int walk, int i)>& reading);

// One 100 m line at y = 20 m walked four times, alternately from x = 0 to 100 and back, as
// lines 1 to 4 (F 2, P 5, C 5 m and S 5, 10, 15, 20 m): each walk takes 100 s, with marks at
// its ends and at 50.5 s, a reading at each whole second 1 to 99 (kPassReading), and 30 s
// between walks. The records are written newest first, as the instrument writes them, or
// oldest first, as other programs and hand-made files often are. With a gap, walk k lies at
// y = 20 + k x gap instead (lines side by side, as a 3-D export needs).
std::string ResistivityPassesStationFile(bool newestFirst, double gap = 0.0);
constexpr int kPassCount = 4;
constexpr double kPassLength = 100.0, kPassY = 20.0, kPassSeconds = 130.0;
double PassStartTime(int pass);  // seconds after 10:00:00
double PassReading(int pass, int i);

// The reading value of line l (1 or 2), reading i (0-8) of the first receiver, as written.
double ResistivityReading(int line, int i);

}  // namespace tarvex::test
