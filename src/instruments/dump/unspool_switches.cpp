/*
 * Turns the converter's optional arguments into a set of eight values, taking them in any order
 * and in either letter case, and stops at the first one it cannot use.
 */
#include "instruments/dump/unspool_switches.h"

#include <strings.h>

namespace tarvex {

int ParseSwitches(int count, const std::vector<std::string>& args, TUnspoolSwitches& out) {
    if (count > 10) return -1;
    out = TUnspoolSwitches{};
    if (count == 2) return 0;
    static constexpr const char* kNames[8] = {"-R", "-M", "-D", "-P", "-U", "-F", "-S", "-T"};
    int* values[8] = {&out.r, &out.m, &out.d, &out.p, &out.u, &out.f, &out.s, &out.t};
    bool given[8] = {};
    for (int i = 3; i <= count && i < static_cast<int>(args.size()); ++i) {
        const std::string& arg = args[static_cast<size_t>(i)];
        int which = -1;
        for (int k = 0; k < 8 && which < 0; ++k)
            if (arg.size() >= 2 && ::strncasecmp(arg.c_str(), kNames[k], 2) == 0) which = k;
        // A switch has exactly three characters and may come once: "-r0" gives r = -1 and "-R1"
        // gives 1, while "-R", "-R10" and a second R end the parse.
        if (which < 0 || arg.size() >= 4 || given[which]) return -1;
        const char digit = arg.size() > 2 ? arg[2] : '\0';
        if (digit != '0' && digit != '1') return -1;
        *values[which] = digit == '0' ? -1 : 1;
        given[which] = true;
    }
    return 1;
}

}  // namespace tarvex
