// An RBS log chosen in File > Open under its filter, read with the program's shipped GPS
// patterns. The first byte answers the import dialog: base station or rover, the time zone
// shift and the error repair; the rest is the log.
#include "fuzz_harness.h"
#include "instruments/rbs/rbs_opener.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "support/rbs_log_lines.h"

namespace tarvex::fuzz {

std::vector<std::string> Seeds() {
    using test::RbsGpsLine;
    using test::RbsMagLine;
    const std::string log = RbsMagLine(48123.456, 1234, 0, "05/06/10", "10:00:00") +
                            RbsGpsLine("100000.00", "050610", 45.5, -75.25) +
                            RbsMagLine(48123.5, 1230, 1, "05/06/10", "10:00:01") +
                            RbsGpsLine("100001.00", "050610", 45.50001, -75.25001) +
                            RbsMagLine(48124.0, 1228, 0, "05/06/10", "10:00:02");
    const std::string midnight = RbsMagLine(51000.25, 900, 2, "12/31/19", "23:59:59") +
                                 RbsGpsLine("235959.00", "123119", -33.9, 151.2) +
                                 RbsMagLine(51000.5, 901, 0, "01/01/20", "00:00:00") +
                                 RbsGpsLine("000000.00", "010120", -33.90001, 151.20001);
    return {std::string(1, '\0') + log, std::string(1, '\1') + log,
            std::string(1, '\x0e') + midnight, std::string(1, '\x11') + midnight};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    using namespace tarvex::fuzz;
    if (!ShippedGpsPatternsLoaded()) return 0;
    return OpenInputAnswering(kRbsLine, data, size, [](uint8_t first) {
        ResetGpsPatternChoice();
        RbsImportDialog() = [first](CRbsLog&, RbsImportChoice& choice) {
            choice.role = first & 1;
            choice.adjustTime = (first >> 1) & 1;
            choice.zoneIndex = (first >> 2) & 3;
            choice.correctErrors = (first >> 4) & 1;
            return true;
        };
        return std::string("CAPTURE.TXT");
    });
}
