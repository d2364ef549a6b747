#include "import/xyz/import_xyz.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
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
#include "platform/civil_calendar.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "platform/text_line_reader.h"
#include "platform/text_record.h"
#include "platform/token_numbers.h"
#include "platform/unique_file.h"

namespace tarvex {
namespace {

bool IsColumnHeader(std::string_view line) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    line.remove_prefix(first);
    return line.rfind("Line #", 0) == 0 || line.rfind("LINE #", 0) == 0;
}

// Fields separated by commas and tabs; empty fields keep their place (an empty channel value
// is not a number, an empty Mark no mark).
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find_first_of(",\t", start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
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

// The logger's date line: a quote, the logger name, then "LCU:" month day year. `fault`
// says why a day or year there is not a number; the date then stays the default one.
XyzDate ParseLcuHeader(std::string_view line, int baseYear, std::string& fault) {
    XyzDate date;
    date.year = baseYear;
    if (line.rfind("\"GEM LCU", 0) != 0) return date;
    const auto at = line.find("LCU:");
    if (at == std::string_view::npos) return date;
    const auto words = SurferColumns(line.substr(at + 4), 3);
    static const char* kMonths[] = {"Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                    "Aug", "Sep", "Oct", "Nov", "Dec"};
    XyzDate read = date;
    if (!words.empty()) {
        for (int m = 0; m < 11; ++m)
            if (words[0].substr(0, 3) == kMonths[m]) read.monthIndex = m + 1;
    }
    const std::string_view dayField = words.size() > 1 ? words[1] : std::string_view();
    const std::string_view yearField = words.size() > 2 ? words[2] : std::string_view();
    const std::optional<int> day = FileInteger(dayField);
    const std::optional<int> year = FileInteger(yearField);
    if (!day)
        fault = NotNumberReason("day", dayField);
    else if (!year)
        fault = NotNumberReason("year", yearField);
    if (!fault.empty()) return date;
    read.day = *day;
    // A whole year ("2051") is taken as it is: cut to two digits it would read as another
    // century from 2081 on.
    read.year = *year >= 1900 ? *year : *year % 100;
    return read;
}

enum ColumnRole { kChannel, kTime, kMark };

// One data row as read: its numbers, and the flags of the channel values that are not numbers.
struct XyzRow {
    long fileLine = 0;
    std::string text;
    int line = 0;
    int station = 0;
    double stationValue = 0.0;
    double timeOfDay = 0.0;  // seconds
    bool lineFlag = false, markFlag = false;
    std::vector<double> values;
    std::vector<char> flagged;
    std::string notNumber;  // why the first flagged value present in the row was flagged
};

// The whole number a line or station field gives, or why it gives none.
std::string WholeNumberFault(const char* name, std::string_view field, double& value, int& whole) {
    const std::optional<double> number = FileNumber(field);
    if (!number) return NotNumberReason(name, field);
    if (*number <= -2147483649.0 || *number >= 2147483648.0)
        return std::string("its ") + name + " " + std::string(field) + " is out of range";
    value = *number;
    whole = TruncToInt(*number);
    return {};
}

// Reads a data row of `fields` into `row`: empty when it is a reading, else why it is not.
// A channel value that is not a number is a flagged value; the channels missing at the end
// of a short row are flagged, the first of them taking the station value.
std::string ReadXyzRow(const std::vector<std::string_view>& fields,
                       const std::vector<ColumnRole>& roles,
                       const std::vector<std::string>& channelNames, int layout, XyzRow& row) {
    const int channels = static_cast<int>(row.values.size());
    std::string fault = WholeNumberFault("station", fields[1], row.stationValue, row.station);
    if (fault.empty() && layout == 1) {
        double lineValue = 0.0;
        fault = WholeNumberFault("line", fields[0], lineValue, row.line);
    }
    if (!fault.empty()) return fault;
    int filled = 0;
    bool timeRead = false;
    for (std::size_t f = 2; f < fields.size() && f - 2 < roles.size(); ++f) {
        const std::string_view field = TrimLeft(fields[f]);
        switch (roles[f - 2]) {
            case kTime: {
                int h = 0, m = 0;
                double sec = 0.0;
                if (ParseDateTimeNumbers(field, h, m, sec) < 3 ||
                    !ClockTimeFault(h, m, sec).empty())
                    return "its time \"" + std::string(field) + "\" cannot be read";
                row.timeOfDay = h * 3600.0 + m * 60.0 + TruncToInt(sec);
                timeRead = true;
                break;
            }
            case kMark:
                row.lineFlag = field.find('L') != std::string_view::npos;
                row.markFlag = field.find('U') != std::string_view::npos;
                break;
            case kChannel: {
                const std::optional<double> value = FileNumber(field);
                if (!value && row.notNumber.empty())
                    row.notNumber =
                        NotNumberReason(channelNames[static_cast<std::size_t>(filled)], field);
                row.values[filled] = value ? *value * 1000.0 : 0.0;
                row.flagged[filled] = value ? 0 : 1;
                ++filled;
                break;
            }
        }
    }
    if (!timeRead && std::find(roles.begin(), roles.end(), kTime) != roles.end())
        return "it is cut before its time";
    for (int c = filled; c < channels; ++c) {
        row.values[c] = c == filled ? row.stationValue : 0.0;
        row.flagged[c] = c == filled ? 0 : 1;
    }
    return {};
}

}  // namespace

int CheckXyzHeader(const std::string& path) {
    const UniqueFile in = OpenUniqueFile(path, "rb");
    if (!in) return -1;
    // A detector reads the first lines only: none of them is a record it keeps or refuses.
    RefusedLines none;
    TextLineReader reader(in.get());
    TextRecord record(none);
    bool found = false;
    for (int i = 0; i < 2 && !found; ++i) {
        if (!reader.Next(record)) return -1;
        record.NotARecord("a detector's look at the titles");
        found = IsColumnHeader(record.Text());
    }
    if (!found) return -1;
    for (int i = 0; i < 3 && reader.Next(record); ++i) {
        record.NotARecord("a detector's look at the first rows");
        const auto fields = SplitFields(record.Text());
        const std::optional<double> lineNumber =
            fields.empty() ? std::nullopt : FileNumber(fields.front());
        if (lineNumber && *lineNumber != 0.0) return 1;
    }
    return 2;
}

CImportXYZ::CImportXYZ(SurveyDoc& doc, std::string path, int layout, RefusedLines& refused,
                       RefusedLines& flagged)
    : m_doc(doc),
      m_strPath(std::move(path)),
      m_nLayout(layout),
      m_refused(refused),
      m_flagged(flagged) {}

int CImportXYZ::Load(IProgress& progress) {
    if (m_nLayout != 1 && m_nLayout != 2) return 0;
    m_doc.SetDocKindByte(static_cast<uint8_t>((m_doc.GetDocKindByte() & 0xF0) | kDocStationSurvey));
    const UniqueFile in = OpenUniqueFile(m_strPath, "rb");
    if (!in) return 0;
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(m_strPath, ec);

    // The platform's reader takes any line end and a byte-order mark; every line it hands out
    // is kept, refused with why, or named no record, and one left undecided refuses itself.
    TextLineReader reader(in.get());
    TextRecord record(m_refused);
    if (!reader.Next(record)) return 0;
    XyzDate date;
    if (!IsColumnHeader(record.Text())) {
        std::string fault;
        date = ParseLcuHeader(record.Text(), m_doc.m_nBaseYear, fault);
        if (fault.empty())
            record.NotARecord("the logger's date line");
        else
            record.Refuse(fault);
        if (!reader.Next(record)) return 0;
    }
    const std::string headerLine = record.Text();
    record.NotARecord("the column titles");

    std::vector<ColumnRole> roles;
    m_astrChannels.clear();
    auto header = SplitFields(headerLine);
    // A header ending in a separator names no column after it.
    while (!header.empty() && header.back().find_first_not_of(' ') == std::string_view::npos)
        header.pop_back();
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
    int lineNumber = m_nLayout == 2 ? 1 : 0;
    int station = 0;
    bool haveReading = false;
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
    const double dayStart =
        TimeCodeFromDate(date.year, date.monthIndex, date.day, 0, 0, 0, m_doc.m_nBaseYear);
    auto addRow = [&](const XyzRow& row) {
        const double time = dayStart + row.timeOfDay * 10.0;
        if (m_nLayout == 1) {
            lineNumber = row.line;
            station = row.station;
        } else if (!haveReading) {
            lineStart = markTime = time;
        } else if (row.lineFlag) {
            closeLine();
            ++lineNumber;
            station = 0;
            lineStart = markTime = time;
        } else if (row.markFlag) {
            ++station;
            addPosition(lineNumber, station, markTime, 4);
            markTime = time;
        }
        if (!row.notNumber.empty()) m_flagged.Note(row.fileLine, row.text, row.notNumber);
        TReading reading(pool, 0, channels, row.values.data(), time, -1);
        for (int c = 0; c < channels; ++c)
            if (row.flagged[c]) reading.FlagValue(c);
        readings.Add(reading);
        // Layout 1: every row is a position of its own, owning its reading.
        if (m_nLayout == 1) addPosition(lineNumber, station, time, 0);
        previousTime = time;
        haveReading = true;
    };

    // A numbered row waits for the next one: a row alone on its line number between two rows
    // of one line (line 3, 1, 3) is damaged and left out, while rows going on with a new line
    // are data.
    XyzRow held;
    bool holding = false;
    std::optional<int> lineBeforeHeld;
    auto settleHeld = [&](const XyzRow* next) {
        if (!holding) return;
        if (next && lineBeforeHeld && *lineBeforeHeld == next->line && held.line != next->line) {
            m_refused.Note(held.fileLine, held.text,
                           "its line " + std::to_string(held.line) + " lies between rows of line " +
                               std::to_string(next->line));
        } else {
            addRow(held);
            lineBeforeHeld = held.line;
        }
        holding = false;
    };

    XyzRow row;
    row.values.resize(channels);
    row.flagged.resize(channels);
    while (reader.Next(record)) {
        const std::string& line = record.Text();
        const long fileLine = record.Number();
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
            // A row without even its station number is no reading.
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                record.Refuse("it holds no line and station numbers");
            else
                record.NotARecord("a blank line");
            continue;
        }
        ++dataLines;
        if (dataLines % 200 == 0) {
            progress.SetStatus("Reading line " + std::to_string(dataLines));
            progress.SetPos(
                static_cast<int>(std::min<long>(1000, dataLines * 1000 / estimatedLines)));
            if (progress.CancelAsked()) {
                record.NotARecord("the user stopped the open");
                return 0;
            }
        }
        row.fileLine = fileLine;
        row.text = line;
        row.lineFlag = row.markFlag = false;
        row.notNumber.clear();
        std::string fault = ReadXyzRow(fields, roles, m_astrChannels, m_nLayout, row);
        if (!fault.empty()) {
            record.Refuse(std::move(fault));
            continue;
        }
        // Kept: a numbered row may still be refused once its next row says it stands alone.
        record.Keep();
        if (m_nLayout == 1) {
            settleHeld(&row);
            held = row;
            holding = true;
        } else {
            addRow(row);
        }
    }
    settleHeld(nullptr);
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
    CImportXYZ importer(doc, path, found ? found->layout : 0, load.refused, load.flagged);
    const std::unique_ptr<IProgress> progress = MakeImportProgress();
    const int result = importer.Load(*progress);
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
