// An IAGA 2002 observatory file chosen in File > Open under the column filter: its name ends
// .min or .sec (the first byte picks which), so the column reader takes its IAGA preset and
// the "Data file definition" dialog is answered with what the preset put in it.
#include <algorithm>

#include "fuzz_harness.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/open/open_dispatch_ui.h"

namespace tarvex::fuzz {
namespace {

// A made-up observatory's header block, as the format lays it out: fixed records, then
// comments, then the line naming the columns.
std::string Header(const std::string& components, const std::string& interval) {
    return " Format                 IAGA-2002                                    |\r\n"
           " Source of Data         Seed Geomagnetic Service                     |\r\n"
           " Station Name           Seedville                                    |\r\n"
           " IAGA CODE              SDV                                          |\r\n"
           " Geodetic Latitude      45.400                                       |\r\n"
           " Geodetic Longitude     284.450                                      |\r\n"
           " Elevation              75                                           |\r\n"
           " Reported               " +
           components +
           "                                         |\r\n"
           " Sensor Orientation     HDZF                                         |\r\n"
           " Digital Sampling       0.01 second                                  |\r\n"
           " Data Interval Type     " +
           interval +
           "                        |\r\n"
           " Data Type              variation                                    |\r\n"
           " # Made up for the fuzz target's seeds.                              |\r\n";
}

}  // namespace

std::vector<std::string> Seeds() {
    const std::string minutes =
        Header("HDZF", "1-minute (00:15-01:45) ") +
        "DATE       TIME         DOY     SDVH      SDVD      SDVZ      SDVF   |\r\n"
        "2014-11-01 00:00:00.000 305     20871.35  -2.06     47339.10  52390.85\r\n"
        "2014-11-01 00:01:00.000 305     20871.40  -2.05     47339.00  52390.80\r\n"
        "2014-11-01 00:02:00.000 305     99999.00  99999.00  99999.00  99999.00\r\n"
        "2014-11-01 00:03:00.000 305     20871.52  -2.04     47338.95  52390.77\r\n";
    // No F reported: the first component that carries values is the data.
    const std::string seconds =
        Header("XYZG", "1-second                ") +
        "DATE       TIME         DOY     SDVX      SDVY      SDVZ      SDVG   |\r\n"
        "2016-12-31 23:59:58.000 366     88888.00  -512.25   47339.10  88888.00\n"
        "2016-12-31 23:59:59.000 366     88888.00  -512.30   47339.00  88888.00\n"
        "2017-01-01 00:00:00.000 001     88888.00  -512.35   47338.90  88888.00\n";
    return {std::string(1, '\0') + minutes, std::string(1, '\1') + seconds};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex;
    return fuzz::OpenInputAnswering("column-file", data, size, [](uint8_t first) {
        // As the dialog answers with the preset: a base station of the date and time columns
        // and the channel the preset offers (the first component when it offers none).
        OpenDialogs().columnFile = [](const std::string&, const ColumnDialogPreset& preset,
                                      ImportSettings&) {
            TSurferImportSettings& s = SurferImportSettings();
            s.iLoadMode = preset.howToLoad;
            s.iDateColumn = 0;
            s.iTimeColumn = 1;
            s.iLineColumn = s.iMarkColumn = -1;
            s.astrChannels = {std::to_string(std::max(preset.dataEntry, 3) + 1) + ":  F"};
            return ColumnDialogAnswer::Ok;
        };
        return std::string(first & 1 ? "observatory.sec" : "observatory.min");
    });
}
