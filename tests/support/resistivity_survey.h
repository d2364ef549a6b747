// A small resistivity survey as the instrument writes it: two parallel lines along X, 10 m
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

// The reading value of line l (1 or 2), reading i (0-8) of the first receiver, as written.
double ResistivityReading(int line, int i);

}  // namespace tarvex::test
