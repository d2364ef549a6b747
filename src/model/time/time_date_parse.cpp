#include "model/time/time_date_parse.h"

#include <cstdio>
#include <cstring>

namespace tarvex {

namespace {
bool ReadField(const char* text, int low, int high, int& out) {
    return std::sscanf(text, "%d", &out) == 1 && out >= low && out <= high;
}
}  // namespace

int ParseTimeDateText(char* time, char* date, int& hour, int& minute, int& second,
                      int& hundredths, int& month, int& day, int& year) {
    // The fields are cut in place, so the texts must reach past their last field: a NUL is
    // written at time[11] and date[8].
    if (std::strlen(time) < 11 || std::strlen(date) < 8) return 0;
    if (time[2] != ':' || time[5] != ':' || time[8] != '.' || date[2] != '/' || date[5] != '/')
        return 0;

    time[2] = time[5] = time[8] = time[11] = '\0';
    if (!ReadField(time, 0, 23, hour) || !ReadField(time + 3, 0, 59, minute) ||
        !ReadField(time + 6, 0, 59, second) || !ReadField(time + 9, 0, 99, hundredths))
        return 0;

    date[2] = date[5] = date[8] = '\0';
    if (!ReadField(date, 1, 12, month) || !ReadField(date + 3, 1, 31, day) ||
        !ReadField(date + 6, 0, 99, year))
        return 0;
    return 1;
}

}  // namespace tarvex
