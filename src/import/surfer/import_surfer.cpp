#include "import/surfer/import_surfer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#include "import/iaga2002/iaga_layout.h"
#include "import/newest_first.h"
#include "import/surfer/column_file_load.h"
#include "import/surfer/surfer_file_reader.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/numeric/trunc_to_int.h"
#include "model/time/lone_time_records.h"
#include "model/time/time_code.h"
#include "platform/import_progress.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/token_numbers.h"
#include "positioning/vincenty.h"
#include "settings/import_settings.h"

namespace tarvex {
namespace {

constexpr const char* kTimeFault =
    "its date or time cannot be read (dates month/day/year, times hour:min:sec.ms)";

double LocalNowTimeCode(int baseYear) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeCodeFromDate(local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec, baseYear);
}

// The advanced multipliers, 1 when advanced settings are off.
struct SurferScales {
    double x = 1.0, y = 1.0, data = 1.0;
    int headerLines = 0;
};

SurferScales ScalesOf(const ImportSettings& s) {
    SurferScales scales;
    if (s.m_bSurferAdvanced) {
        scales.x = s.m_dSurferScaleX;
        scales.y = s.m_dSurferScaleY;
        scales.data = s.m_dSurferScaleData;
        scales.headerLines = s.m_nSurferHeaderLines;
    }
    return scales;
}

int MaxUsedColumn(std::initializer_list<int> columns) {
    int most = -1;
    for (int c : columns) most = std::max(most, c);
    return most;
}

// "7: MAGFIELD" -> column 6, name MAGFIELD. False for an entry without a column number.
bool ParseChannelEntry(const std::string& entry, int& column, std::string& name) {
    const auto words = SurferColumns(entry, 2);
    std::string_view first = words.empty() ? std::string_view() : words[0];
    if (!first.empty() && first.back() == ':') first.remove_suffix(1);
    const std::optional<int> number = FileInteger(first);
    if (!number || *number < 1) return false;
    column = *number - 1;
    name = words.size() > 1 ? std::string(words[1]) : std::string();
    return true;
}

// A file that gives the time of day but no date: its readings are on the day the file was
// last written, as "yyyy-mm-dd" (date order 2).
std::string FileDayText(const std::string& path) {
    struct stat status {};
    std::tm local{};
    const std::time_t written =
        ::stat(path.c_str(), &status) == 0 ? status.st_mtime : std::time(nullptr);
    if (!localtime_r(&written, &local)) return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

// A huge line token was capped at the int's end: counting on from it stays there.
// The lines the positions pass of a "Positions & Data" open left out, kept for its data pass,
// which tells them with its own in one report: a line only the positions pass refuses (its
// reading kept, its position not) is told too.
struct PositionRefusals {
    std::string path;
    RefusedLines first;
    std::vector<long> numbers;
};
PositionRefusals& PendingPositionRefusals() {
    static PositionRefusals pending;
    return pending;
}

// Why a field a record needs cannot be read ("its X "nan" is not a number"); empty when it
// is a number, which goes to `value`.
std::string NeededNumberFault(const char* name, std::string_view field, double& value) {
    const std::optional<double> number = FileNumber(field);
    if (number) {
        value = *number;
        return {};
    }
    return NotNumberReason(name, field);
}

int NextLineNumber(int line) { return line < std::numeric_limits<int>::max() ? line + 1 : line; }

// The rows of one line token that follow each other in the file: the "LINE" texts of its
// first and last row and their times.
struct LineRun {
    std::string firstText, lastText;
    double firstTime = 0.0, lastTime = 0.0;
    void Extend(const std::string& text, double time) {
        lastText = text;
        lastTime = time;
    }
    double Oldest() const { return std::min(firstTime, lastTime); }
};

// A START at each run's older end and a STOP at its newer end, the runs oldest first,
// whichever way the file's rows run.
std::vector<std::string> LineStartsAndStops(std::vector<LineRun> runs) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const LineRun& a, const LineRun& b) { return a.Oldest() < b.Oldest(); });
    std::vector<std::string> texts;
    for (const LineRun& run : runs) {
        const bool firstIsOlder = run.firstTime <= run.lastTime;
        texts.push_back("START " + (firstIsOlder ? run.firstText : run.lastText));
        texts.push_back("STOP " + (firstIsOlder ? run.lastText : run.firstText));
    }
    return texts;
}

}  // namespace

CImportSurfer::CImportSurfer(SurveyDoc& doc, std::string path)
    : m_doc(doc), m_strPath(std::move(path)) {
    ThisRun().nmeaChecksumErrors = 0;
    if (SurferDefaultStart() < 0.0) SurferDefaultStart() = LocalNowTimeCode(doc.m_nBaseYear);
}

int CImportSurfer::Load(const TSurferImportSettings& settings, const ColumnFileReading& reading,
                        int importerMode, IProgress& progress) {
    switch (importerMode) {
        case kSurferReadPositions:
            return ReadPositions(settings, reading, progress);
        case kSurferReadData:
            return ReadData(settings, reading, progress);
        case kSurferReadBaseStation:
            m_doc.SetDocKindByte(
                static_cast<uint8_t>((m_doc.GetDocKindByte() & 0xF0) | kDocBaseStation));
            return ReadData(settings, reading, progress, true);
        default:
            return 0;
    }
}

int CImportSurfer::ReadPositions(const TSurferImportSettings& settings,
                                 const ColumnFileReading& reading, IProgress& progress) {
    const SurferScales scales = ScalesOf(reading.imports);
    const double unit = settings.bLonLat ? 10000000.0 : 100.0;
    if (settings.bLonLat) {
        m_doc.m_bGeographic = 1;
        m_doc.m_bProjected = m_doc.m_bUtmMode = 0;
    } else {
        m_doc.m_bProjected = m_doc.m_bUtmMode = 1;
    }
    const double xFactor = scales.x * unit;
    const double yFactor = scales.y * unit;

    SurferFileReader reader(m_strPath, SurferLineRulesOf(reading.imports));
    reader.RequireFields(settings.iLineFields);
    if (!reader.Open(scales.headerLines)) return 0;
    progress.SetTitle("Loading SURFER file: positions");
    progress.SetRange(0, 1000);

    const bool timeStamps = !settings.bNoTimeStamps;
    const int timeColumn = timeStamps ? settings.iTimeColumn : -1;
    const int dateColumn = timeStamps ? settings.iDateColumn : -1;
    const int maxColumns =
        1 + MaxUsedColumn({settings.iXColumn, settings.iYColumn, settings.iMarkColumn, timeColumn,
                           dateColumn, settings.iLineColumn});
    const bool splitting = settings.bUseLines && settings.bSplitByDistance;
    const std::string fileDay =
        timeStamps && dateColumn < 0 ? FileDayText(m_strPath) : std::string();
    const int dateOrder = fileDay.empty() ? reading.imports.m_nSurferTimeFormat : 2;

    TPositionArray& positions = *m_doc.m_pPositionArray;
    std::vector<std::string_view> columns;
    std::string lineToken;
    bool haveLineToken = false;
    int lineNumber = 0;
    bool marksFound = false;
    bool havePrevious = false;
    double previousX = 0.0, previousY = 0.0;  // degrees or metres
    int records = 0;

    // The columns a position needs: a row that ends before one of them was cut.
    const int neededColumns =
        1 + MaxUsedColumn({settings.iXColumn, settings.iYColumn, timeColumn, dateColumn,
                           settings.bUseLines ? settings.iLineColumn : -1});
    while (reader.Next(maxColumns, columns)) {
        const int n = static_cast<int>(columns.size());
        if (n < neededColumns) {
            reader.RefuseRow(CutRecordFault(n, maxColumns));
            continue;
        }
        auto column = [&](int c) { return c >= 0 && c < n ? columns[c] : std::string_view(); };
        double x = 0.0, y = 0.0;
        std::string fault = NeededNumberFault("X", column(settings.iXColumn), x);
        if (fault.empty()) fault = NeededNumberFault("Y", column(settings.iYColumn), y);
        // A mark column is read where the row holds it; an empty one is no mark.
        int mark = 0;
        if (settings.iMarkColumn >= 0 && settings.iMarkColumn < n) {
            marksFound = true;
            double markValue = 0.0;
            if (fault.empty() && !columns[settings.iMarkColumn].empty())
                fault = NeededNumberFault("mark", columns[settings.iMarkColumn], markValue);
            mark = TruncToInt(markValue);
        }
        const bool lineRead = settings.bUseLines && settings.iLineColumn >= 0;
        if (fault.empty() && lineRead && column(settings.iLineColumn).empty())
            fault = "its line is empty";
        if (!fault.empty()) {
            // The line gives no position (its reading, in "Positions & Data", is kept by the
            // data pass).
            reader.RefuseRow(std::move(fault));
            continue;
        }
        if (lineRead && (records == 0 || !settings.bSplitByDistance)) {
            const std::string_view token = column(settings.iLineColumn);
            if (!haveLineToken || token != lineToken) {
                // A line named by a whole number is that line (one beyond the int's range
                // stops at its end); a line named otherwise ("L7") is the next one.
                const std::optional<double> named = FileNumber(token);
                lineNumber = named && *named == std::trunc(*named) ? TruncToInt(*named)
                                                                   : NextLineNumber(lineNumber);
                lineToken.assign(token);
                haveLineToken = true;
            }
        }
        const std::string_view timeText = column(timeColumn);
        const std::string_view dateText =
            fileDay.empty() ? column(dateColumn) : std::string_view(fileDay);

        if (splitting && havePrevious) {
            double distance = 0.0;
            if (settings.bLonLat) {
                double eastWest = 0.0, northSouth = 0.0;
                if (GeodesicDistanceXY(previousX, previousY, x * scales.x, y * scales.y, eastWest,
                                       northSouth, distance) != 0)
                    distance = 0.0;
            } else {
                distance = std::hypot(x * scales.x - previousX, y * scales.y - previousY);
            }
            if (distance >= settings.dSplitDistance) lineNumber = NextLineNumber(lineNumber);
        }

        double time = 0.0;
        const int timeRead =
            timeStamps ? ParseSurferDateTime(dateText, timeText, dateOrder, time) : 1;
        if (!timeStamps) {
            time = SurferDefaultStart() + records;
        } else if (timeRead == kDateOutsideTimeBase) {
            reader.RefuseRow(OutsideTimeBaseReason(dateText));
            ++records;
            continue;
        } else if (!timeRead) {
            reader.RefuseRow(kTimeFault);
            ++records;
            continue;
        }
        const int line = settings.bUseLines ? lineNumber : 9999;
        positions.Add(TPosition(0, 0, x * xFactor, y * yFactor, line, marksFound ? mark : 0, time,
                                0, 0, 2, 2.0f, 0.0f, 0.0));
        previousX = x * scales.x;
        previousY = y * scales.y;
        havePrevious = true;
        ++records;
        if (SurferProgressCancelled(progress, reader, records)) return 0;
    }

    // "Positions & Data" reads the file twice: its data pass tells the lines either pass left
    // out, once.
    if (settings.iLoadMode == kSurferPositionsAndData)
        PendingPositionRefusals() = {m_strPath, reader.Refused(), reader.RefusedNumbers()};
    else
        m_refused = reader.Refused();
    const int stored = positions.GetLastIndex() + 1;
    PutNewestFirst(positions);

    const bool lines = settings.bUseLines || settings.bSplitByDistance;
    // A column file's track holds no GPS quality, HDOP or height: its line and mark are the
    // channels after X and Y, and the exports write them as such.
    m_doc.m_bTwoCoordinateChannels = 1;
    m_doc.SetChannelNameAndLabel(0, "X");
    m_doc.SetChannelNameAndLabel(1, "Y");
    m_doc.SetChannelNameAndLabel(2, "LINE");
    m_doc.m_abChannelSelected[0] = 1;
    m_doc.m_abChannelSelected[1] = 1;
    m_doc.m_abChannelSelected[2] = lines ? 1 : 0;
    m_doc.m_nChannelCount = lines ? 3 : 2;
    if (marksFound) {
        m_doc.SetChannelNameAndLabel(3, "MARK");
        m_doc.m_abChannelSelected[3] = 1;
        m_doc.m_nChannelCount = 4;
    }
    return stored;
}

int CImportSurfer::ReadData(const TSurferImportSettings& settings, const ColumnFileReading& reading,
                            IProgress& progress, bool baseStation) {
    std::vector<int> channelColumns;
    std::vector<std::string> channelNames;
    for (const std::string& entry : settings.astrChannels) {
        if (static_cast<int>(channelColumns.size()) >= kMaxChannels) break;
        int column = 0;
        std::string name;
        if (!ParseChannelEntry(entry, column, name)) continue;  // not a record: a setting
        channelColumns.push_back(column);
        channelNames.push_back(name);
    }
    const int channelCount = static_cast<int>(channelColumns.size());
    const SurferScales scales = ScalesOf(reading.imports);
    const double dataFactor = scales.data * 1000.0;

    SurferFileReader reader(m_strPath, SurferLineRulesOf(reading.imports));
    reader.RequireFields(settings.iLineFields);
    if (!reader.Open(scales.headerLines)) return 0;
    progress.SetTitle("Loading SURFER file: data");
    progress.SetRange(0, 1000);

    const bool timeStamps = !settings.bNoTimeStamps;
    const int timeColumn = timeStamps ? settings.iTimeColumn : -1;
    const int dateColumn = timeStamps ? settings.iDateColumn : -1;
    const int lineColumn = settings.bUseLines ? settings.iLineColumn : -1;
    int maxColumn = MaxUsedColumn({timeColumn, dateColumn, lineColumn});
    const int neededColumns = 1 + maxColumn;
    for (int c : channelColumns) maxColumn = std::max(maxColumn, c);
    const std::string fileDay =
        timeStamps && dateColumn < 0 ? FileDayText(m_strPath) : std::string();
    const int dateOrder = fileDay.empty() ? reading.imports.m_nSurferTimeFormat : 2;

    TReadingArray& readings = *m_doc.m_pReadingArray;
    TSensorArray* pool = m_doc.m_pSensorArray.get();
    std::vector<double> values(channelCount);
    std::vector<char> missing(channelCount);
    std::vector<std::string_view> columns;
    std::string currentToken;  // line token of the last stored reading
    std::vector<LineRun> runs;
    m_astrLineTexts.clear();
    int records = 0;
    m_flagged.Clear();  // lines kept with values flagged for not being numbers

    // A row read, kept once its verdict is in.
    struct Row {
        std::vector<double> values;
        std::vector<char> missing;
        double time = 0.0;
        long number = 0;
        std::string text, notNumber, token, lineText;
    };
    Row row;
    const auto keep = [&](const Row& kept) {
        if (!kept.notNumber.empty()) m_flagged.Note(kept.number, kept.text, kept.notNumber);
        TReading stored(pool, 0, channelCount, kept.values.data(), kept.time, -1);
        for (int k = 0; k < channelCount; ++k)
            if (kept.missing[k]) stored.FlagValue(k);
        readings.Add(stored);
        if (kept.token.empty()) return;
        if (kept.token != currentToken)
            runs.push_back({kept.lineText, kept.lineText, kept.time, kept.time});
        else
            runs.back().Extend(kept.lineText, kept.time);
        currentToken = kept.token;
    };
    // A base-station reading waits for the next one: a lone reading out of time order is left
    // out, never used to correct a survey.
    HeldInTimeOrder<Row> held;
    const auto refuse = [&reader](const Row&, long number, std::string_view text) {
        reader.RefuseEarlierRow(number, text, kLoneRecordReason);
    };

    while (reader.Next(maxColumn + 1, columns)) {
        const int n = static_cast<int>(columns.size());
        auto column = [&](int c) { return c >= 0 && c < n ? columns[c] : std::string_view(); };
        // A row that ends before its time, date or line, or before its first channel, was cut
        // (the channels missing at the end of a row that holds one are flagged).
        bool anyValue = false, anyReading = false;
        std::string notNumber;  // why the first value present that is flagged was flagged
        for (int c : channelColumns) anyValue = anyValue || c < n;
        if (n < neededColumns || !anyValue) {
            reader.RefuseRow(CutRecordFault(n, maxColumn + 1));
            continue;
        }
        if (lineColumn >= 0 && columns[lineColumn].empty()) {
            reader.RefuseRow("its line is empty");
            continue;
        }
        for (int k = 0; k < channelCount; ++k) {
            const int c = channelColumns[k];
            values[k] = 0.0;
            missing[k] = 1;
            // A value that is not a number (empty, "NaN", a quoted text) is a flagged value.
            const std::optional<double> value = FileNumber(column(c));
            if (!value && c < n && notNumber.empty())
                notNumber = NotNumberReason(channelNames[k], columns[c]);
            if (!value || (reading.iagaNoReadings && IsIagaNoReading(*value))) continue;
            values[k] = *value * dataFactor;
            missing[k] = 0;
            anyReading = true;
        }
        // not a record: a row of the no-reading code only, the observatory's gap
        if (reading.iagaNoReadings && !anyReading) continue;
        const std::string date = fileDay.empty() ? std::string(column(dateColumn)) : fileDay;
        const std::string timeText(column(timeColumn));
        const std::string token(column(lineColumn));

        double time = 0.0;
        const int timeRead = timeStamps ? ParseSurferDateTime(date, timeText, dateOrder, time) : 1;
        if (!timeStamps) {
            time = SurferDefaultStart() + records;
        } else if (timeRead == kDateOutsideTimeBase) {
            reader.RefuseRow(OutsideTimeBaseReason(date));
            ++records;
            continue;
        } else if (!timeRead) {
            reader.RefuseRow(kTimeFault);
            ++records;
            continue;
        }
        row.values = values;
        row.missing = missing;
        row.time = time;
        row.number = reader.LineNumber();
        row.text = reader.RawLine();
        row.notNumber = notNumber;
        row.token.clear();
        if (settings.bUseLines && !token.empty()) {
            row.token = token;
            row.lineText = "LINE " + token + " 0.00  " + date + " " + timeText;
        }
        if (baseStation)
            held.Next(time, row, row.number, row.text, keep, refuse);
        else
            keep(row);
        ++records;
        if (SurferProgressCancelled(progress, reader, records)) return 0;
    }
    held.Finish(keep, refuse);

    PositionRefusals positionsPass = std::move(PendingPositionRefusals());
    PendingPositionRefusals() = {};
    if (settings.iLoadMode == kSurferPositionsAndData && positionsPass.path == m_strPath)
        reader.AlsoRefused(positionsPass.first, positionsPass.numbers);
    m_refused = reader.Refused();
    const int stored = readings.GetLastIndex() + 1;
    PutNewestFirst(readings);
    m_astrLineTexts = LineStartsAndStops(runs);

    for (int k = 0; k < channelCount; ++k) {
        m_doc.SetChannelNameAndLabel(k, channelNames[k]);
        m_doc.m_abChannelSelected[k] = 1;
        if (channelCount + k < kMaxChannels) {
            m_doc.SetChannelNameAndLabel(channelCount + k, "DUL_" + channelNames[k]);
            m_doc.m_abChannelSelected[channelCount + k] = 1;
        }
    }
    m_doc.m_nChannelCount = channelCount;
    m_doc.m_bGeographic = 0;  // the data of a "Positions & Data" open is never the GPS document
    return stored;
}

namespace {

int ImportColumnFileDocument(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    const ColumnImportChoice* chosen = FormatOptions<ColumnImportChoice>(load.options);
    const ColumnFileReading reading = chosen ? chosen->reading : UserColumnFileReading();
    const TSurferImportSettings& settings = ColumnsOf(reading);
    CImportSurfer importer(doc, path);
    const std::unique_ptr<IProgress> progress = MakeImportProgress();
    const int count = importer.Load(settings, reading, settings.iImporterMode, *progress);
    load.refused.Add(importer.Refused());
    load.flagged.Add(importer.Flagged());
    load.report.lineTexts = importer.LineTexts();
    return count > 0 ? 1 : 0;
}

}  // namespace

void RegisterColumnFileImporter() {
    RegisterImporter({
        .key = "column-file",
        .read = ImportColumnFileDocument,
        .load = LoadColumnFile,
    });
}

}  // namespace tarvex
