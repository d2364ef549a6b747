/*
 * Builds single log lines as text and fills the program's shared pattern set for as long as a test
 * needs it. The two line builders only return strings. ShippedRbsPatterns changes process-wide
 * state, emptying the set and resetting the GPS pattern choice at both ends, so of two overlapping
 * instances the first destroyed clears the patterns for the other.
 */
#include "support/rbs_log_lines.h"

#include <cmath>
#include <cstdio>

#include "platform/app_pcre.h"
#include "platform/folders.h"
#include "platform/pcre_dyn_wrapper.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"

namespace tarvex::test {

std::string RbsMagLine(double field, int signal, int status, const std::string& date,
                       const std::string& time) {
    char line[128];
    std::snprintf(line, sizeof line, "%.3f,%d,%d,%s,%s\r\n", field, signal, status, date.c_str(),
                  time.c_str());
    return line;
}

std::string RbsGpsLine(const std::string& hhmmss, const std::string& mmddyy, double latitude,
                       double longitude) {
    // Degrees and decimal minutes run together, without the sign because the hemisphere letter
    // carries it: 47.5 with width 2 gives 4730.0000.
    const auto ddmm = [](double degrees, int width) {
        const double a = std::fabs(degrees);
        const int whole = static_cast<int>(a);
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%07.4f", width, whole, (a - whole) * 60.0);
        return std::string(text);
    };
    const std::string body = "PTNL,GGK," + hhmmss + "," + mmddyy + "," + ddmm(latitude, 2) + "," +
                             (latitude < 0 ? "S" : "N") + "," + ddmm(longitude, 3) + "," +
                             (longitude < 0 ? "W" : "E") + ",3,08,1.2,EHT100.0,M";
    // XOR of the characters between $ and *, both excluded.
    unsigned checksum = 0;
    for (char c : body) checksum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", checksum);
    return "$" + body + tail;
}

ShippedRbsPatterns::ShippedRbsPatterns() {
    if (AppPcre().Load(kPcre2LibraryName) != 1) return;
    CRegExPatternSet& set = AppRegexPatterns();
    set.RemoveAll();
    ResetGpsPatternChoice();
    std::string report;
    // The && skips compiling when the file yields no pattern.
    m_loaded = set.LoadPatternFile((DataFolder() / "regexp.dat").string()) > 0 &&
               set.CompileAll(report) == 0;
}

ShippedRbsPatterns::~ShippedRbsPatterns() {
    AppRegexPatterns().RemoveAll();
    ResetGpsPatternChoice();
}

}  // namespace tarvex::test
