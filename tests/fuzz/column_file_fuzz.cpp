// A column file (Surfer .dat, .txt, .csv, IAGA 2002) chosen in File > Open under the column
// filter. The "Data file definition" dialog is answered from the first two bytes: how to
// load, the columns and the advanced choices; the rest is the file.
#include "fuzz_harness.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/open/open_dispatch_ui.h"
#include "settings/import_settings.h"

namespace tarvex::fuzz {
namespace {

// Spreads the two bytes over the import settings the dialog would have filled, so it has to run
// after the InputRun, which puts those settings back to their start values. For 0x63 and 0x03 the
// load mode is 3, split by distance and the advanced choices are on, and of the four optional
// columns only time and date are set.
void AnswerTheDialog(uint8_t how, uint8_t columns) {
    TSurferImportSettings& s = SurferImportSettings();
    s.iLoadMode = how & 3;
    s.bLonLat = (how >> 2) & 1;
    s.bNoTimeStamps = (how >> 3) & 1;
    s.bUseLines = (how >> 4) & 1;
    s.bSplitByDistance = (how >> 5) & 1;
    s.bLoadAsSimpleSurvey = (how >> 7) & 1;
    // Column numbers count from 0, with -1 for none, while the channel entries carry numbers
    // counted from 1: in the seeds TIME is the third column, 2 here, and MAG the seventh, "7:
    // MAG".
    s.iTimeColumn = columns & 1 ? 2 : -1;
    s.iDateColumn = columns & 2 ? 3 : -1;
    s.iLineColumn = columns & 4 ? 4 : -1;
    s.iMarkColumn = columns & 8 ? 5 : -1;
    s.astrChannels = {"7: MAG", "8: GRAD"};
    ImportSettings& app = AppImportSettings();
    app.m_bSurferAdvanced = (how >> 6) & 1;
    app.m_nSurferHeaderLines = (columns >> 4) & 3;
    app.m_nSurferTimeFormat = (columns >> 6) & 3;
    // Bit 6 is also the low bit of the time format, so separator 1 comes only with time formats 1
    // and 3.
    app.m_nSurferSeparator = (columns >> 6) & 1;
    OpenDialogs().columnFile = [](const std::string&, const ColumnDialogPreset&, ImportSettings&) {
        return ColumnDialogAnswer::Ok;
    };
}

}  // namespace

std::vector<std::string> Seeds() {
    const std::string positions =
        "X Y TIME DATE LINE MARK MAG GRAD\r\n"
        "500000.0 4500000.0 10:00:00.00 05/12/10 1 0 48123.5 1.5\r\n"
        "500001.0 4500000.0 10:00:01.00 05/12/10 1 1 48124.5 1.6\r\n"
        "500001.0 4500010.0 10:00:02.00 05/12/10 2 0 48125.5 1.7\r\n";
    const std::string lonLat = "-71.0 45.0\n-71.0 45.001\n-71.0 45.1\n-71.0 45.101\n";
    const std::string iaga =
        "DATE       TIME         DOY     BOUH      BOUD      BOUZ      BOUF   |\r\n"
        "2014-11-01 00:00:00.000 305     20871.35  -2.06     47339.10  52390.85\r\n"
        "2014-11-01 00:01:00.000 305     20871.40  -2.05     47339.00  52390.80\r\n";
    // The length is spelled out because a choice byte may be zero, which would otherwise end the
    // string there.
    return {std::string("\x00\x1f", 2) + positions, std::string("\x11\x1f", 2) + positions,
            std::string("\x0d\x00", 2) + lonLat, std::string("\x63\x03", 2) + iaga,
            std::string("\x02\x83", 2) + positions};
}

}  // namespace tarvex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvex::fuzz;
    if (size < 2) return 0;
    InputRun run;
    AnswerTheDialog(data[0], data[1]);
    OpenAsFileOpen("column-file", WriteFile("survey.dat", data + 2, size - 2));
    return 0;
}
