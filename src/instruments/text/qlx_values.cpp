#include "instruments/text/qlx_values.h"

#include <cstdio>
#include <cstring>

namespace tarvex {

namespace {
struct StatusWord {
    const char* word;
    const char* zeros;
};
constexpr StatusWord kStatusWords[] = {
    {"Set gain", "0.000000"}, {"Restart", "0.00000"}, {"Phase A", "0.00000"},
    {"Phase B", "0.00000"},   {"Phase C", "0.00000"}, {"Phase D", "0.00000"},
    {"Locking", "0.00000"},   {"Locked", "0.0000"},
};
}  // namespace

int ParseQlxValues(char* text, double out[kMaxQlxValues]) {
    for (int i = 0; i < kMaxQlxValues; ++i) out[i] = 0.0;
    for (const auto& s : kStatusWords) {
        if (char* hit = std::strstr(text, s.word)) std::memcpy(hit, s.zeros, std::strlen(s.zeros));
    }
    int count = 0;
    for (char* point = std::strchr(text, '.'); point && count < kMaxQlxValues;
         point = std::strchr(point + 1, '.')) {
        const char* from = point;
        while (from > text && *from != ' ') --from;
        double value;
        if (std::sscanf(from, "%lf", &value) == 1) out[count++] = value;
    }
    return count;
}

}  // namespace tarvex
