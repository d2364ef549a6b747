// The T-450 log test of File > Open: the header, the modes, GPS and gradiometer pairs.
#include "instruments/t450/t450_log.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace tarvex {
namespace {

constexpr const char* kHeader =
    "MODE,LINE,DATE,TIME,STATION,TRUNCATION,MAGFIELD,GPSLAT,GPSLON,GPSTIME,GPSDATE,SIGNAL,"
    "GPSSTATUS,RESERVED";

std::string Line(int mode, const char* time, const char* lat = "45.1", const char* lon = "-75.2") {
    return std::to_string(mode) + ",1,03/12/26," + time + ",3,0,48000.5," + lat + "," + lon + "," +
           time + ",03/12/26,99,1,0\r\n";
}

TEST(T450Log, TheHeaderDecidesAndTheFirstLinesGiveModeGpsAndPairs) {
    test::TempDir dir(true);
    const struct {
        const char* name;
        std::string text;
        int variant, mode, gps, gradiometer;
    } cases[] = {
        {"one character off", std::string(kHeader).substr(1) + "\n" + Line(0, "10:00:00"), -1, 0, 0,
         0},
        {"case differs", "mode" + std::string(kHeader).substr(4) + "\n", -1, 0, 0, 0},
        {"surveys with GPS",
         std::string(kHeader) + "\r\n#T-450 v2.1\r\n" + Line(0, "10:00:00") + Line(0, "10:00:10") +
             Line(0, "10:00:20"),
         0, 0, 1, 0},
        {"base station", std::string(kHeader) + "\n" + Line(1, "10:00:00") + Line(1, "10:00:09"), 0,
         1, 1, 0},
        {"mixed modes, some without GPS",
         std::string(kHeader) + "\n" + Line(0, "10:00:00") + Line(1, "10:00:09", "", "") +
             Line(0, "10:00:20"),
         0, -1, -1, 0},
        // Lines 2 and 3 are close but belong to different pairs.
        {"no pair",
         std::string(kHeader) + "\n" + Line(0, "10:00:00") + Line(0, "10:00:09") +
             Line(0, "10:00:09.1") + Line(0, "10:00:20"),
         0, 0, 1, 0},
        {"gradiometer pair",
         std::string(kHeader) + "\n" + Line(0, "10:00:00") + Line(0, "10:00:00.1"), 0, 0, 1, 1},
        // fields that are not numbers: never mode 0 or a position from their leading digits
        {"a mode that is not a number",
         std::string(kHeader) + "\n" + Line(0, "10:00:00") + "0x" + Line(0, "10:00:09").substr(1),
         0, -1, 1, 0},
        {"a latitude that is not a number",
         std::string(kHeader) + "\n" + Line(0, "10:00:00") + Line(0, "10:00:09", "4x") +
             Line(0, "10:00:20", "45.1", "nan"),
         0, 0, -1, 0},
    };
    for (const auto& c : cases) {
        std::string version;
        // File > Open tries every file it cannot place otherwise with this scan: it must
        // leave the console the program was started from alone.
        testing::internal::CaptureStderr();
        const T450Detection d =
            ScanT450Log(dir.Write("log.csv", c.text).string(), kHeader, 5.0, version);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(d.variant, c.variant) << c.name;
        if (d.variant < 0) continue;
        EXPECT_EQ(d.mode, c.mode) << c.name;
        EXPECT_EQ(d.gps, c.gps) << c.name;
        EXPECT_EQ(d.gradiometer, c.gradiometer) << c.name;
    }
    std::string version;
    ScanT450Log(
        dir.Write("v.csv", std::string(kHeader) + "\n#T-450 v2.1\r\n#other\n" + Line(0, "10:00:00"))
            .string(),
        kHeader, 5.0, version);
    EXPECT_EQ(version, "T-450 v2.1");
    EXPECT_EQ(ScanT450Log((dir / "gone.csv").string(), kHeader, 5.0, version).variant, -1);
}

}  // namespace
}  // namespace tarvex
