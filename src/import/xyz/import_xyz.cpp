#include "import/xyz/import_xyz.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "import/reverse_readings.h"
#include "import/surfer/surfer_line.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"

namespace tarvex {
namespace {

bool ReadWholeLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool IsColumnHeader(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    line.remove_prefix(first);
    return line.rfind("Line #", 0) == 0 || line.rfind("LINE #", 0) == 0;
}

// Fields separated by commas and tabs; empty fields keep their place, trailing empty ones
// are dropped (a last Mark column left empty).
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find_first_of(",\t", start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!fields.empty() && fields.back().find_first_not_of(" \r\n") == std::string_view::npos)
        fields.pop_back();
    return fields;
}

std::string_view TrimLeft(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

struct XyzDate {
    int year = 94;
    int monthIndex = 0;
    int day = 1;
};

// The logger's date line: a quote, the logger name, then "LCU:" month day year.
XyzDate ParseLcuHeader(std::string_view line, int baseYear) {
    XyzDate date;
    date.year = baseYear;
    if (line.rfind("\"GEM LCU", 0) != 0) return date;
    const auto at = line.find("LCU:");
    if (at == std::string_view::npos) return date;
    const auto words = SurferColumns(line.substr(at + 4), 3);
    static const char* kMonths[] = {"Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                    "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!words.empty()) {
        for (int m = 0; m < 11; ++m)
            if (words[0].substr(0, 3) == kMonths[m]) date.monthIndex = m + 1;
    }
    if (words.size() > 1) date.day = TokenToInt(words[1]);
    // A whole year ("2051") is taken as it is: cut to two digits it would read as another
    // century from 2081 on.
    if (words.size() > 2) {
        const int year = TokenToInt(words[2]);
        date.year = year >= 1900 ? year : year % 100;
    }
    return date;
}

enum ColumnRole { kChannel, kTime, kMark };

}  // namespace

int CheckXyzHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::string line;
    bool found = false;
    for (int i = 0; i < 2 && !found; ++i) {
        if (!ReadWholeLine(in, line)) return -1;
        found = IsColumnHeader(line);
    }
    if (!found) return -1;
    for (int i = 0; i < 3 && ReadWholeLine(in, line); ++i) {
        const std::string spaced = SplitCommaFields(line, ',', "X");
        const auto fields = SurferColumns(spaced, 1);
        // nothing left out: a detector: its first lines tell the layout
        if (!fields.empty() && TokenToDouble(fields[0]) != 0.0) return 1;
    }
    return 2;
}

CImportXYZ::CImportXYZ(SurveyDoc& doc, std::string path, int layout)
    : m_doc(doc), m_strPath(std::move(path)), m_nLayout(layout) {}

int CImportXYZ::Load(IProgress& progress) {
    if (m_nLayout != 1 && m_nLayout != 2) return 0;
    m_doc.SetDocKindByte(static_cast<uint8_t>((m_doc.GetDocKindByte() & 0xF0) | kDocStationSurvey));
    std::ifstream in(m_strPath, std::ios::binary);
    if (!in) return 0;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(m_strPath, ec);

    std::string line;
    m_refused.Clear();
    long fileLine = 1;
    if (!ReadWholeLine(in, line)) return 0;
    XyzDate date;
    if (!IsColumnHeader(line)) {
        date = ParseLcuHeader(line, m_doc.m_nBaseYear);
        ++fileLine;
        if (!ReadWholeLine(in, line)) return 0;
    }

    std::vector<ColumnRole> roles;
    m_astrChannels.clear();
    const auto header = SplitFields(line);
    for (std::size_t i = 2; i < header.size(); ++i) {
        const std::string_view title = TrimLeft(header[i]);
        if (title == "Time" || title == "TIME") {
            roles.push_back(kTime);
        } else if (title == "Mark" || title == "MARK") {
            roles.push_back(kMark);
        } else {
            roles.push_back(kChannel);
            m_astrChannels.emplace_back(title);
        }
    }
    m_astrChannels.emplace_back("Station");
    const int channels = static_cast<int>(m_astrChannels.size());

    TPositionArray& positions = *m_doc.m_pPositionArray;
    TReadingArray& readings = *m_doc.m_pReadingArray;
    TSensorArray* pool = m_doc.m_pSensorArray.get();

    progress.SetTitle("Loading CSV (Comma Delimited) File...");
    progress.SetRange(0, 1000);
    long estimatedLines = 0;
    std::vector<double> values(channels);
    double timeOfDay = 0.0;  // seconds
    bool haveReading = false;
    int lineNumber = m_nLayout == 2 ? 1 : 0;
    int station = 0;
    double lineStart = 0.0, markTime = 0.0, previousTime = 0.0;
    int lastPositionReading = -1;
    long dataLines = 0;

    // A position owns the readings added since the previous one: its index is the last of
    // them (file order until the flip below), its count how many there are.
    auto addPosition = [&](int line, int mark, double time, uint8_t sourceFlags) {
        const int index = readings.GetLastIndex();
        positions.Add(TPosition(0, sourceFlags, line * 100.0, mark * 100.0, line, mark, time, index,
                                index - lastPositionReading, 0, 0.0f, 0.0f, 0.0));
        lastPositionReading = index;
    };
    auto closeLine = [&] {
        addPosition(lineNumber, station + 1, lineStart, 4);
        addPosition(lineNumber, station + 2, previousTime, 4);
    };

    while (ReadWholeLine(in, line)) {
        ++fileLine;
        if (estimatedLines == 0 && !line.empty()) {
            estimatedLines = static_cast<long>(fileSize / (line.size() + 1)) + 1;
            if (estimatedLines < 1000000) {
                positions.SetCapacity(static_cast<int>(estimatedLines));
                readings.SetCapacity(static_cast<int>(estimatedLines));
                pool->SetCapacity(static_cast<int>(estimatedLines * channels));
            }
        }
        const auto fields = SplitFields(line);
        if (fields.size() < 2) {
            // A short row is read with its missing channels as 0; a row without even its
            // station number is no reading.
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                m_refused.Note(fileLine, line, "it holds no line and station numbers");
            continue;
        }
        ++dataLines;
        if (dataLines % 200 == 0) {
            progress.SetStatus("Reading line " + std::to_string(dataLines));
            progress.SetPos(
                static_cast<int>(std::min<long>(1000, dataLines * 1000 / estimatedLines)));
            if (progress.CancelAsked()) return 0;
        }
        const double stationValue = TokenToDouble(TrimLeft(fields[1]));
        if (m_nLayout == 1) {
            lineNumber = TruncToInt(TokenToDouble(TrimLeft(fields[0])));
            station = TruncToInt(stationValue);
        }
        int filled = 0;
        bool lineFlag = false, markFlag = false;
        for (std::size_t f = 2; f < fields.size() && f - 2 < roles.size(); ++f) {
            const std::string_view field = TrimLeft(fields[f]);
            switch (roles[f - 2]) {
                case kTime: {
                    int h = 0, m = 0;
                    double s = 0.0;
                    ParseDateTimeNumbers(field, h, m, s);
                    timeOfDay = h * 3600.0 + m * 60.0 + TruncToInt(s);
                    break;
                }
                case kMark:
                    lineFlag = field.find('L') != std::string_view::npos;
                    markFlag = field.find('U') != std::string_view::npos;
                    break;
                case kChannel:
                    values[filled++] = TokenToDouble(field) * 1000.0;
                    break;
            }
        }
        for (int c = filled; c < channels; ++c) values[c] = c == filled ? stationValue : 0.0;
        const double time =
            TimeCodeFromDate(date.year, date.monthIndex, date.day, 0, 0, 0, m_doc.m_nBaseYear) +
            timeOfDay * 10.0;

        if (m_nLayout == 2) {
            if (!haveReading) {
                lineStart = markTime = time;
            } else if (lineFlag) {
                closeLine();
                ++lineNumber;
                station = 0;
                lineStart = markTime = time;
            } else if (markFlag) {
                ++station;
                addPosition(lineNumber, station, markTime, 4);
                markTime = time;
            }
        }
        readings.Add(TReading(pool, 0, channels, values.data(), time, -1));
        // Layout 1: every row is a position of its own, owning its reading.
        if (m_nLayout == 1) addPosition(lineNumber, station, time, 0);
        previousTime = time;
        haveReading = true;
    }
    if (m_nLayout == 2 && haveReading) closeLine();

    // Newest first, as the document keeps its records. A position's readings were
    // index - count + 1 .. index in file order; flipped, the last of them is
    // last - (index - count + 1). A position that owns no reading keeps its place in that
    // run too (-1 when it is the newest), as the station reader gives it.
    positions.ReverseOrder();
    ReverseReadings(readings);
    const int last = readings.GetLastIndex();
    for (int i = 0; i <= positions.GetLastIndex(); ++i)
        positions.SetReadingIndex(
            i, last - (positions.GetReadingIndex(i) - positions.GetReadingCount(i) + 1));
    return 1;
}

namespace {

int ImportXyzDocument(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    const XyzOpenOptions* found = FormatOptions<XyzOpenOptions>(load.options);
    CImportXYZ importer(doc, path, found ? found->layout : 0);
    const std::unique_ptr<IProgress> progress = MakeImportProgress();
    const int result = importer.Load(*progress);
    load.refused.Add(importer.Refused());
    load.report.channelCount = static_cast<int>(importer.ChannelNames().size());
    load.report.channelNames = importer.ChannelNames();
    return result;
}

int LoadXyzFile(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                const ImporterFn& read) {
    if (!ReadWithChannelList(doc, path, load, read)) return 0;
    doc.m_bXyzData = 1;
    SelectEveryChannel(doc);
    doc.m_bMapProfiles = 1;
    return 1;
}

}  // namespace

void RegisterXyzImporter() {
    RegisterImporter({
        .key = "xyz",
        .read = ImportXyzDocument,
        .load = LoadXyzFile,
    });
}

}  // namespace tarvex
