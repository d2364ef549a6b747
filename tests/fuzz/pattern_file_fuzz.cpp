// The pattern file (regexp.dat) the program loads at start-up, compiled and then used on a
// GPS line, an NMEA checksum test and an RBS line.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_harness.h"
#include "platform/folders.h"
#include "positioning/gps_parsing/app_regex_patterns.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    // Read as binary so the seed keeps the exact line ends. If the file cannot be opened, the
    // iterators are at their end at once and the first seed is an empty string.
    std::ifstream shipped(DataFolder() / "regexp.dat", std::ios::binary);
    const std::string program{std::istreambuf_iterator<char>(shipped),
                              std::istreambuf_iterator<char>()};
    // The last seed pairs a pattern whose group is never closed, which cannot compile, with a
    // well-formed one after it.
    return {program,
            "1 gps\nA\n^A,(?<londeg>\\d+),(?<latdeg>\\d+)\nEND\n0 gps\nB\n^B,(?<lon>\\d+)\nEND\n",
            "1 gps\nbroken\n(?<londeg>\\d+\nEND\n1 "
            "nmea\nsum\n^\\$(?<nmea_sentence>[^*]*)\\*(?<nmea_checksum>..)\nEND\n"};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    if (!RegexLibraryLoaded()) return 0;
    InputRun run;
    AppPositioningSettings().m_bUseRegexForGps = 1;
    AppPositioningSettings().m_bCheckNmeaChecksum = 1;
    CRegExPatternSet& patterns = AppRegexPatterns();
    // The pattern set and the GPS pattern choice outlive a call, so both are reset before and
    // after the run; otherwise one input's patterns could decide how the next behaves.
    patterns.RemoveAll();
    ResetGpsPatternChoice();
    if (patterns.LoadPatternFile(WriteFile("regexp.dat", data, size)) > 0) {
        std::string report;
        patterns.CompileAll(report);
        TGpsFix fix;
        ParseGpsLine("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", fix);
        // Fits the first pattern of the second seed, with londeg 12 and latdeg 34.
        ParseGpsLine("A,12,34", fix);
        IsGpsLine("T,03/15/09,12:34:56,1,2");
        // 23 is the length of the text passed beside it.
        GpsLineHasDateTime("T,03/15/09,12:34:56,1,2", 23);
        TNamedGroupMap groups;
        patterns.Match(ptRbs, "48123.456 99 0 03/15/2009 12:34:56.00", groups);
    }
    patterns.RemoveAll();
    ResetGpsPatternChoice();
    return 0;
}
