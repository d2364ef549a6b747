// One line of GPS text as the readers take it: through the program's shipped patterns (the
// "use regular expressions for GPS" setting) and through the plain NMEA readers.
#include <string>

#include "fuzz_harness.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex::fuzz {

// The seeds vary the shape of the line: a GGA with checksum, a southern and western one with blank
// fields and no checksum, a GGK sentence, a GGA followed by date and time, and a line with no
// sentence at all.
std::vector<std::string> Seeds() {
    return {
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
        "$GNGGA,123519.00,4807.038,S,01131.000,W,2,08,,,M,,M,,",
        "$PTNL,GGK,102939.00,051910,5000.97323841,N,00827.62010742,E,5,09,1.9,EHT150.790,M*73",
        "$GPGGA,100008,4530.5000,S,07330.0000,W,1,08,0.9,545.4,M,46.9,M,,*4E 05/12/2010 10:00:08.0",
        "48123.456 99 0 03/15/2009 12:34:56.00"};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    const bool patterns = ShippedGpsPatternsLoaded();
    InputRun run;
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (patterns) {
        // These must follow the InputRun, which puts the settings back to their start values.
        AppPositioningSettings().m_bUseRegexForGps = 1;
        AppPositioningSettings().m_bCheckNmeaChecksum = 1;
        ResetGpsPatternChoice();
        TGpsFix fix;
        ParseGpsLine(line, fix);
        IsGpsLine(line);
        GpsLineHasDateTime(line, line.size());
    }
    // The plain readers run even when the patterns could not be loaded.
    ValidateNmeaSentence(line);
    // The same line is read under both rules for a zero quality. The handlers share one result
    // type, but the value is dropped: the coordinate conversion is there only to be exercised.
    for (const QualityZero zero : {QualityZero::kAsOptionsSay, QualityZero::kNoFix})
        ReadGgaSentence(line, zero)
            .Match(
                [](const TGgaFields& f) {
                    return NmeaToTenMillionths(f.latitude) + NmeaToTenMillionths(f.longitude);
                },
                [] { return 0; },
                [](const std::string& why) { return static_cast<int>(why.size()); });
    return 0;
}
