// The optional switches of the dump converter: which record types are written, and how.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// R readings, M mark events, D discontinuities, P pause events, U unpause events, F field
// notes, S serial events, T serial data on channel 0 as QL-X records. Each 0 by default,
// -1 for the digit 0 (not written) and 1 for the digit 1 (minimum spacing).
struct TUnspoolSwitches {
    int r = 0, m = 0, d = 0, p = 0, u = 0, f = 0, s = 0, t = 0;
};

// count is the number of arguments after the program name (argc - 1); the switches start
// at args[3]. Returns -1 on a bad switch, 0 when there are none, 1 when all were good.
int ParseSwitches(int count, const std::vector<std::string>& args, TUnspoolSwitches& out);

}  // namespace tarvex
