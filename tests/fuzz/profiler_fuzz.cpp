// A profiler file (.emi) chosen in File > Open under the GSSI Profiler filter, with its
// time-stamped GPS file when the input holds one after a "--GPS--" line.
#include <filesystem>

#include "fuzz_harness.h"

namespace tarvex::fuzz {
namespace {

// The line breaks on both sides are part of the separator, so "--GPS--" inside a longer line does
// not split the input.
constexpr std::string_view kGpsSeparator = "\n--GPS--\n";

// Ends with the column titles, so that records can be appended directly.
std::string Header(const std::string& gps, const std::string& mode) {
    return "GSSI Profiler fuzz seed\r\nProject Name,Seed\r\nDate,05/12/2010\r\nGPS Status," + gps +
           "\r\nCollection Mode," + mode +
           "\r\nGrid Type,XLBZ\r\nLine Spacing,1.0\r\nStation Spacing,0.5\r\nMark Spacing,5.0\r\n"
           "XMin,0\r\nYMin,0\r\nXMax,10\r\nYMax,2\r\n"
           "Record #,LineCoord,StationCoord,Time,C1,C2,C3,Remark\r\n";
}

}  // namespace

std::vector<std::string> Seeds() {
    // Records carry a time but no date, and the third one is past midnight. The two GPS lines
    // below have the times of records 1 and 3 and their own dates, 05/12 and 05/13.
    const std::string records =
        "1,0,0,23:59:58.0,1.5,2.5,3.5\r\n2,0,5,23:59:59.0,1.6,2.6,3.6,M\r\n"
        "3,0,10,00:00:01.0,1.7,2.7,3.7,LE\r\n4,1,0,00:00:02.0,1.8,2.8,3.8,X\r\n";
    const std::string gps =
        "$GPGGA,235958.00,4500.0000,N,07100.0000,W,1,08,1.0,1.0,M,0,M,,*43 05/12/2010 "
        "23:59:58.0\r\n"
        "$GPGGA,000001.00,4500.0010,N,07100.0010,W,1,08,1.0,1.0,M,0,M,,*43 05/13/2010 "
        "00:00:01.0\r\n";
    return {Header("Disabled", "Continuous") + records, Header("Disabled", "Station") + records,
            Header("Enabled", "Continuous") + records + std::string(kGpsSeparator) + gps};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex::fuzz;
    InputRun run;
    const auto [profile, gps] =
        SplitInput(std::string_view(reinterpret_cast<const char*>(data), size), kGpsSeparator);
    const std::string path = WriteFile("line.emi", profile);
    const std::filesystem::path gpsPath = std::filesystem::path(path).replace_extension(".GPS");
    std::error_code ec;
    // Tests the pointer, not the length: an empty part that still points into the input writes an
    // empty GPS file. Without a part, the file is removed so that one left by an earlier input is
    // not paired with this profile; the error code keeps a missing file from throwing.
    if (gps.data())
        WriteFile(gpsPath.filename().string(), gps);
    else
        std::filesystem::remove(gpsPath, ec);
    // Comes last because both files must be in place when the profile is opened.
    OpenAsFileOpen("gssi-profiler", path);
    return 0;
}
