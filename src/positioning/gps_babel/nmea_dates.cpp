#include "positioning/gps_babel/nmea_dates.h"

#include <cctype>
#include <cstring>
#include <fstream>

namespace tarvex {
namespace {

// The sentence type of "$ttXXX,..." (any talker, "$GPGGA", "$GNRMC"), empty for other lines.
std::string SentenceType(const std::string& line) {
    const std::size_t dollar = line.find('$');
    if (dollar == std::string::npos || line.size() < dollar + 7 || line[dollar + 6] != ',')
        return {};
    return line.substr(dollar + 3, 3);
}

// The sentence's first field (the UTC time for GGA and GLL, which puts it fifth) is there.
bool HasTimeField(const std::string& line, const std::string& type) {
    std::size_t at = line.find('$');
    // GLL writes latitude and longitude before its time.
    const int field = type == "GLL" ? 5 : 1;
    for (int i = 0; i < field && at != std::string::npos; ++i) at = line.find(',', at + 1);
    return at != std::string::npos && at + 1 < line.size() &&
           std::isdigit(static_cast<unsigned char>(line[at + 1]));
}

}  // namespace

std::string NmeaTimesWithoutDateText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string line;
    bool timed = false;
    // not a record: a detector: the sentences' kinds tell whether the fixes are dated
    while (std::getline(in, line)) {
        const std::string type = SentenceType(line);
        if (type == "RMC" || type == "ZDA") return {};
        if ((type == "GGA" || type == "GLL") && HasTimeField(line, type)) timed = true;
    }
    if (!timed) return {};
    return path +
           " holds GPS times but no date: its NMEA sentences (GGA, GLL) carry the time of day "
           "only.\nThe track needs sentences with a date, RMC or ZDA, in the log.";
}

}  // namespace tarvex
