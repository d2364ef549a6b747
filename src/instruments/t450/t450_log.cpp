#include "instruments/t450/t450_log.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "import/surfer/surfer_import_settings.h"
#include "import/surfer/surfer_opener.h"
#include "instruments/t450/t450_load_selection.h"
#include "model/document/run_session.h"
#include "platform/message_box.h"
#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"
#include "platform/utf8_mark.h"
#include "settings/import_settings.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"

namespace tarvex {
namespace {

std::string StripLineEnd(const char* text) { return std::string(text, std::strcspn(text, "\r\n")); }

// The comma fields of a line, empty ones kept.
std::vector<std::string> CommaFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(
            line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

struct ColumnPreset {
    int x, y, lonLat, time, date, lines, loadMode;
};

}  // namespace

T450Detection ScanT450Log(const std::string& path, const std::string& header, double timeDifference,
                          std::string& version) {
    T450Detection detection;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return detection;
    SkipUtf8Mark(file);
    std::vector<char> buffer(4097);
    if (!std::fgets(buffer.data(), static_cast<int>(buffer.size()), file)) {
        std::fclose(file);
        return detection;
    }
    const std::string first = StripLineEnd(buffer.data());
    if (first != header) {
        std::fclose(file);
        return detection;
    }
    int dataLines = 0, modeSum = 0, withGps = 0;
    bool pairOpen = false;
    double pairTime = 0;
    // not a record: a detector: its first lines tell the log's format
    for (int i = 0; i < 11 && std::fgets(buffer.data(), static_cast<int>(buffer.size()), file);
         ++i) {
        const std::string line = StripLineEnd(buffer.data());
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (version.empty()) version = line.substr(1);
            continue;
        }
        std::vector<std::string> fields = CommaFields(line);
        fields.resize(std::max<size_t>(fields.size(), 14));
        const double time =
            DateTimeTextToSeconds(fields[2].c_str(), fields[3].c_str(), kDateOrderMonthDayYear);
        if (!pairOpen) {
            pairTime = time;
        } else if (time - pairTime <= timeDifference) {
            detection.gradiometer = 1;
        }
        pairOpen = !pairOpen;
        // A mode that is empty or not a number is neither mode 0 nor 1: the lines disagree.
        // A latitude or longitude that is not a number is no GPS, never 0 degrees.
        modeSum += FileInteger(fields[0]).value_or(99999);
        const std::optional<double> lat = FileNumber(fields[7]), lon = FileNumber(fields[8]);
        if (lat && lon && *lat >= -90 && *lat <= 90 && *lon >= -180 && *lon <= 180) ++withGps;
        ++dataLines;
    }
    std::fclose(file);
    detection.variant = 0;
    detection.mode = modeSum == 0 ? 0 : modeSum == dataLines ? 1 : -1;
    detection.gps = withGps == 0 ? 0 : withGps == dataLines ? 1 : -1;
    return detection;
}

T450Detection DetectT450CsvFormat(const std::string& path) {
    const InstrumentFileSettings& s = AppInstrumentFileSettings();
    std::string version;
    const T450Detection scanned =
        ScanT450Log(path, s.m_strCsvFileHeader, s.m_dGradTimeDifference, version);
    if (scanned.variant < 0) return scanned;
    return AskT450LoadSelection(scanned, version);
}

OpenResult OpenT450CsvFile(const std::string& path, const T450Detection& detection,
                           const std::string& namePath) {
    const int variant = detection.variant;
    if (ThisRun().gpsDocumentOpen && variant != 4 && variant != 5) {
        ShowMessage("ONLY ALLOW ONE GPS OR SURFER FILE TO BE OPEN AT A TIME", MsgIcon::Information);
        return OpenResult::NothingOpened();
    }
    // X, Y, lon/lat, time, date, lines on (line column 1), load mode; -1 keeps a setting.
    static const ColumnPreset kPresets[10] = {
        {8, 7, 1, 9, 10, 1, kSurferPositionsAndData},
        {8, 7, 1, 3, 2, 1, kSurferPositionsAndData},
        {1, 4, 0, 9, 10, 1, kSurferPositionsAndData},
        {1, 4, 0, 3, 2, 1, kSurferPositionsAndData},
        {-1, -1, -1, 9, 10, 0, kSurferBaseStation},
        {-1, -1, -1, 3, 2, 0, kSurferBaseStation},
        {10, 9, 1, 11, 12, 1, kSurferPositionsAndData},
        {10, 9, 1, 3, 2, 1, kSurferPositionsAndData},
        {1, 4, 0, 11, 12, 1, kSurferPositionsAndData},
        {1, 4, 0, 3, 2, 1, kSurferPositionsAndData},
    };
    if (variant < 0 || variant > 9) return OpenResult::NothingOpened();

    // The console's files: "#" comments, two header lines, comma separated, unscaled, US
    // dates, and the columns of the variant. The open reads with them; the user's import
    // settings and column layout stay as they are, while the log opens and after.
    OpenOptions options;
    ColumnFileReading reading = UserColumnFileReading();
    StoreSurferAdvancedValues({"#", 2, 1.0, 1.0, 1.0, 1}, reading.imports);
    reading.imports.m_bSurferAdvanced = 1;
    reading.imports.m_nSurferTimeFormat = 0;
    TSurferImportSettings& columns = reading.columns.emplace(SurferImportSettings());
    const ColumnPreset& p = kPresets[variant];
    if (p.x >= 0) {
        columns.iXColumn = p.x;
        columns.iYColumn = p.y;
        columns.bLonLat = p.lonLat;
    }
    columns.iTimeColumn = p.time;
    columns.iDateColumn = p.date;
    columns.bUseLines = p.lines;
    if (p.lines) columns.iLineColumn = 1;
    columns.iLoadMode = p.loadMode;
    if (variant == 2 || variant == 3 || variant == 8 || variant == 9)
        columns.bLoadAsSimpleSurvey = detection.loadAsSimple;
    else if (variant <= 1 || variant == 6 || variant == 7)
        columns.bLoadAsSimpleSurvey = 0;
    columns.bNoTimeStamps = 0;
    columns.bSplitByDistance = 0;
    // Every line of the log holds the header's fields: a shorter one was cut.
    columns.iLineFields =
        static_cast<int>(CommaFields(AppInstrumentFileSettings().m_strCsvFileHeader).size());
    columns.iMarkColumn = 4;
    columns.astrChannels = detection.gradiometer
                               ? std::vector<std::string>{"7: BOTTOM", "8: TOP", "9: GRAD"}
                               : std::vector<std::string>{"7: MAGFIELD", "12: SIGNAL"};
    options.format = reading;
    // Variants 6-9 are the T-420 gradiometer's logs, read from their rewritten pairs.
    const OpenResult result = OpenSurferFile(path, namePath, variant >= 6 ? "T-420" : "", options);
    if (result.opened()) AppShellSettings().g_iOpenFilterIndex = 2;
    return result;
}

}  // namespace tarvex
