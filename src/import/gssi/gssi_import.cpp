/*
 * Loads a profiler data file, with the GPS log beside it when there is one, into a survey
 * document. LoadGssiData works in two passes: it first gives each line of both files a time key
 * and sorts them into one sequence, then walks that sequence with a small state machine that adds
 * readings and positions. At the end it turns both arrays to newest first and builds the lines
 * and, without GPS positions, the grid. ImportGssiDocument checks the header before that, and
 * LoadProfilerFile sets the document's flags only after the read succeeded.
 */
#include "import/gssi/gssi_import.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "import/reverse_readings.h"
#include "import/surfer/surfer_line.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/import_steps.h"
#include "model/document/importer_registry.h"
#include "model/document/run_session.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "model/load/document_load.h"
#include "model/numeric/trunc_to_int.h"
#include "model/time/time_code.h"
#include "platform/companion_file.h"
#include "platform/message_box.h"
#include "platform/progress.h"
#include "platform/token_numbers.h"
#include "platform/utf8_mark.h"
#include "positioning/gps_parsing/nmea_checksum_report.h"
#include "positioning/gps_parsing/nmea_position.h"
#include "positioning/gps_parsing/parse_gps_line.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

constexpr int kGssiLineCapacity = 2000;

// Empty lines stay in the list, so index + 1 is the line number in the file, which the notes on
// refused lines rely on. `ok` is false when the file cannot be opened.
std::vector<std::string> ReadLines(const std::string& path, bool& ok) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (ok) SkipUtf8Mark(in);
    std::string raw;
    while (ok && std::getline(in, raw)) lines.push_back(CleanGssiLine(raw));
    return lines;
}

// Keeps empty fields, so that a token's index stays its column number: "a,,b" gives "a", "" and
// "b", and an empty line gives one empty token.
std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        tokens.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return tokens;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The two characters after the "$" are not looked at, so "$GPGGA" and "$GNGGA" both pass.
bool IsGga(const std::string& line) {
    return !line.empty() && line[0] == '$' && line.size() >= 6 && line.compare(3, 3, "GGA") == 0;
}

// The three fields of `text` split at `separator` (blanks end the text), the first two whole
// numbers and the last a number (whole too when `wholeLast`); why not, named, when a field
// is missing or not a number.
std::string ThreeFields(std::string_view text, char separator, const char* const names[3],
                        bool wholeLast, int& first, int& second, double& last) {
    // The outputs are written only once all three fields have been read, so a caller's values are
    // untouched when a reason is returned.
    text = text.substr(0, text.find_first_of(" \t\r\n"));
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos)
            return "its " + std::string(names[i + 1]) + " is missing";
        fields[i] = text.substr(0, end);
        // The last field ends at the end of the text, where end + 1 would point past it; the min
        // keeps the removal within the text.
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    const std::optional<int> a = FileInteger(fields[0]), b = FileInteger(fields[1]);
    if (!a) return NotNumberReason(names[0], fields[0]);
    if (!b) return NotNumberReason(names[1], fields[1]);
    if (wholeLast) {
        const std::optional<int> c = FileInteger(fields[2]);
        if (!c) return NotNumberReason(names[2], fields[2]);
        last = *c;
    } else {
        const std::optional<double> c = FileNumber(fields[2]);
        if (!c) return NotNumberReason(names[2], fields[2]);
        last = *c;
    }
    first = *a, second = *b;
    return {};
}

constexpr const char* kClockNames[3] = {"hour", "minute", "second"};
constexpr const char* kDateNames[3] = {"month", "day", "year"};

// The clock time of a data line: its first token with a colon, "h:m:s". False when the line
// has none; `fault` names a field of it that is not a number.
bool RecordClock(const std::string& line, int& h, int& m, double& s, std::string& fault) {
    // The first token with a colon decides: later ones are not tried when it is faulty. A false
    // result with an empty `fault` means the line has no clock at all, which the caller drops
    // without a note.
    for (const std::string& token : SplitTokens(line)) {
        if (token.find(':') == std::string::npos) continue;
        fault = ThreeFields(token, ':', kClockNames, false, h, m, s);
        return fault.empty();
    }
    return false;
}

// Start of the token holding the separator found last: after a blank at most five
// characters before it, else five characters before it.
std::size_t StampTokenStart(const std::string& line, std::size_t separator) {
    // Five characters are the room for two two-digit fields and the separator between them. In "
    // 06/15/19" the last slash is at 6 and no blank lies within five characters, so the start is 6
    // - 5 = 1. In " 6/5/19" the slash is at 4, the blank is found at 0, and the start is again 1.
    for (std::size_t k = 1; k <= 5 && k <= separator; ++k)
        if (line[separator - k] == ' ') return separator - k + 1;
    return separator >= 5 ? separator - 5 : 0;
}

// The date and time stamp after a GPS sentence; why not when it holds none, or a field of it
// is missing or not a number.
std::string GpsStampFault(const std::string& line, int baseYear, double& time) {
    // Both searches run from the end, because the stamp stands behind the sentence.
    const auto slash = line.rfind('/');
    const auto colon = line.rfind(':');
    if (slash == std::string::npos || colon == std::string::npos)
        return "it holds no date and time";
    int month = 0, day = 0, h = 0, m = 0;
    double wholeYear = 0.0, s = 0.0;
    if (std::string fault = ThreeFields(std::string_view(line).substr(StampTokenStart(line, slash)),
                                        '/', kDateNames, true, month, day, wholeYear);
        !fault.empty())
        return fault;
    const int year = static_cast<int>(wholeYear);
    std::size_t timeStart = StampTokenStart(line, colon);
    // The colon found last is the one before the seconds; the hours start one field earlier.
    const auto previous = line.rfind(':', colon - 1);
    // For a colon at index 0, colon - 1 wraps round to npos and the search finds the same colon
    // again; the second test rejects that. With only one colon the start stays as it was and
    // ThreeFields reports the missing second.
    if (previous != std::string::npos && previous < colon)
        timeStart = StampTokenStart(line, previous);
    if (std::string fault =
            ThreeFields(std::string_view(line).substr(timeStart), ':', kClockNames, false, h, m, s);
        !fault.empty())
        return fault;
    // Time codes count tenths of a second. The whole seconds go through TimeCodeFromDate and the
    // fraction is added after it: 7.5 s passes 7 and adds 5.0. The records of the data file are
    // timed the same way, so that both kinds of key can be compared.
    const int whole = TruncToInt(s);
    // Whole years are taken as they are: cut to two digits, 2081 on would read as 1981 on.
    time =
        TimeCodeFromDate(year >= 100 ? year : year % 100, month - 1, day, h, m, whole, baseYear) +
        10.0 * (s - whole);
    return {};
}

// Why a GPS line is left out: its stamp cannot be read, or it is a damaged sentence (the
// patterns, when they read the sentences, say only whether a line is a fix). Empty when the
// line is kept, with its stamp's time.
std::string GpsLineFault(const std::string& line, int baseYear, double& time) {
    // The stamp is checked whichever way sentences are parsed, since without its time a line has
    // no place in the sorted sequence.
    if (std::string fault = GpsStampFault(line, baseYear, time); !fault.empty()) return fault;
    if (AppPositioningSettings().m_bUseRegexForGps) return {};
    return ReadGgaSentence(line, QualityZero::kNoFix).Damage();
}

// The position of a GPS sentence in 1e-7 degree, through the user's GPS patterns when
// pattern parsing is on, else as an NMEA sentence (a damaged one was left out when read).
bool GpsSentencePosition(const std::string& text, int& x, int& y, double& height) {
    // Gives false, with no position, for a sentence without a fix as well as for an unreadable
    // one.
    if (!AppPositioningSettings().m_bUseRegexForGps)
        return ReadGgaSentence(text, QualityZero::kNoFix)
            .Match(
                [&](const TGgaFields& f) {
                    x = NmeaToTenMillionths(f.longitude);
                    y = NmeaToTenMillionths(f.latitude);
                    height = f.height;
                    return true;
                },
                [] { return false; }, [](const std::string&) { return false; });
    TGpsFix fix;
    if (!ParseGpsLine(text, fix, TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude))
        return false;
    // Degrees x 100 to degrees x 1e7, truncated like every stored coordinate.
    x = TruncToInt(fix.longitude * 100000.0);
    // The pattern parser hands over degrees x 100, so 12.345 degrees arrive as 1234.5 and are
    // stored as 123450000.
    y = TruncToInt(fix.latitude * 100000.0);
    height = fix.altitude;
    return true;
}

// One line of either file in the merged sequence. `line` is an index into the lines of the file
// that `source` names, and `key` is a time code, except for the header lines and the column line,
// whose keys count up from 0.
struct Entry {
    double key;
    int source;  // 0 data file, 1 GPS file
    int line;
};

}  // namespace

std::string FindGssiGpsFile(const std::string& dataPath) {
    if (dataPath.size() < 4) return {};
    // The data file's name with ".GPS" for its three-letter extension, in any letter case.
    const std::filesystem::path stem(dataPath.substr(0, dataPath.size() - 4));
    // A path such as "dir/.csv" leaves only the folder, with no name to look for.
    if (stem.filename().empty()) return {};
    return FindFileIgnoringCase(stem.parent_path(), stem.filename().string() + ".GPS").string();
}

// `loaded` is set to 1 only at the very end, so each early return hands back a result that was not
// marked as loaded. Lines that cannot be used are noted in `load` and do not stop the load.
GssiLoadResult LoadGssiData(SurveyDoc& doc, const std::string& path,
                            const CGSSIProfilerHeader& header, bool useGps, IProgress& progress,
                            DocumentLoad& load) {
    GssiLoadResult result;
    doc.m_nImportReadings = 0;
    doc.m_nImportRecords = 0;
    int month = 0, day = 0;
    double wholeYear = 0.0;
    // Every record's time is counted from the header's date: without one, none has a time.
    if (const std::string fault =
            ThreeFields(header.m_strDate, '/', kDateNames, true, month, day, wholeYear);
        !fault.empty()) {
        ShowMessage("The date \"" + header.m_strDate + "\" of the header of " + path +
                        " cannot be read: " + fault + ".\nThe file is not loaded.",
                    MsgIcon::Stop);
        return result;
    }
    // Years from 100 up are passed on whole, as GpsStampFault does; together with the shared base
    // year this puts data rows and GPS sentences on one time scale.
    int year = static_cast<int>(wholeYear);
    if (year < 100) year %= 100;
    const int mode = header.m_nCollectionMode;
    const int baseYear = doc.m_nBaseYear;

    bool ok = false;
    const std::vector<std::string> data = ReadLines(path, ok);
    if (!ok) {
        ShowMessage("Can not read the data file " + path, MsgIcon::Stop);
        return result;
    }
    std::fprintf(stderr, "Collection mode %d\n", mode);

    std::vector<Entry> entries;
    entries.reserve(data.size());
    // `dayOffset` grows by one day at each midnight passed, and a `previous` of -1 stands for no
    // record yet.
    double counter = 0.0, dayOffset = 0.0, previous = -1.0;
    std::size_t columnLine = data.size();
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::string& line = data[i];
        // Everything up to and including the column line gets 0, 1, 2 and so on as its key, to
        // sort ahead of the records. The second pass needs that order, because it cannot read a
        // row before it has the column names. This relies on the records' time codes being larger
        // than the number of header lines. Without a column line the whole file counts as header
        // and gives no readings.
        if (columnLine == data.size()) {
            entries.push_back({counter++, 0, static_cast<int>(i)});
            if (line.find("Record #") != std::string::npos) columnLine = i;
            continue;
        }
        int h = 0, m = 0;
        double s = 0.0;
        std::string fault;
        if (IsBlank(line)) continue;
        if (!RecordClock(line, h, m, s, fault)) {
            if (!fault.empty()) load.refused.Note(static_cast<long>(i) + 1, line, fault);
            continue;
        }
        const int whole = TruncToInt(s);
        const double clock =
            TimeCodeFromDate(year, month - 1, day, h, m, whole, baseYear) + 10.0 * (s - whole);
        double time = clock + dayOffset;
        // Rows carry only a time of day, so a clock that runs backwards is read as a passed
        // midnight. If the day starts at T, 23:59:59.5 is T + 863995; the next row at 00:00:00.5
        // gives T + 5, which is lower, and becomes T + 864005. The rows therefore have to be in
        // time order.
        if (time < previous && previous > 0.0) {
            dayOffset += 864000.0;
            time = clock + dayOffset;
        }
        previous = time;
        entries.push_back({time, 0, static_cast<int>(i)});
    }

    std::vector<std::string> gps;
    if (useGps) {
        ResetGpsPatternChoice();
        const std::string gpsPath = FindGssiGpsFile(path);
        gps = ReadLines(gpsPath, ok);
        if (gpsPath.empty() || !ok) {
            ShowMessage("Can not read the GPS file " + (gpsPath.empty() ? path : gpsPath),
                        MsgIcon::Stop);
            return result;
        }
        // The GPS file has its own list of refused lines, so that the line numbers noted below are
        // not mixed with those of the data file.
        RefusedLines& refused = load.RefusedOf(gpsPath);
        for (std::size_t i = 0; i < gps.size(); ++i) {
            const std::string& line = gps[i];
            if (!IsGga(line)) continue;  // not a record: the receiver's other sentences
            double time = 0.0;
            if (std::string fault = GpsLineFault(line, baseYear, time); !fault.empty())
                refused.Note(static_cast<long>(i) + 1, line, std::move(fault));
            else
                entries.push_back({time, 1, static_cast<int>(i)});
        }
    }
    // The sort must be stable: lines with equal keys stay in file order, and data rows, entered
    // first, stay ahead of GPS sentences. A sentence with the same time as a row is thus handled
    // after that row's reading was added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });

    TPositionArray& positions = *doc.m_pPositionArray;
    TReadingArray& readings = *doc.m_pReadingArray;
    TSensorArray* pool = doc.m_pSensorArray.get();
    std::vector<std::string> columns;
    std::vector<double> values;
    std::vector<char> flagged;  // values that are not numbers, or missing at the row's end
    int channelCount = 0;
    bool firstData = true;
    // `lineOpen` holds from the first row of a continuous line to its "LE" mark. `lineEndPending`
    // is set by an "LE" mark and makes the next GPS sentence close the line that has just ended.
    bool lineOpen = false, lineEndPending = false;
    // Marks are counted anew in each continuous line, but `stationMark` runs on through the whole
    // file.
    int lineCounter = 0, markCounter = 0, stationMark = 0;
    int previousPositionReading = -1;
    bool anyPositionBefore = false;
    // Two copies of the latest sentence, since addGpsPosition empties the one it uses:
    // `lastGpsWork` is used up at once, while `lastGps` waits for the first row of the next line.
    std::string lastGps, lastGpsWork;
    double lastGpsTime = 0.0;
    // The position being built.
    double posX = 0.0, posY = 0.0, posTime = 0.0;
    int posLine = 0, posMark = 0;

    // The number of readings since the previous position. The first position counts from the
    // start: an index of 4 gives 5, and a following index of 9 gives 9 - 4 = 5. These counts hold
    // for oldest-first order and are worked out again after the reversal.
    auto nextCount = [&](int index) {
        const int count = anyPositionBefore ? index - previousPositionReading : index + 1;
        previousPositionReading = index;
        anyPositionBefore = true;
        return count;
    };
    auto addGridPosition = [&] {
        if (useGps) return;
        const int index = readings.GetLastIndex();
        const int count = nextCount(index);
        positions.Add(TPosition(0, mode == 1 ? 4 : 0, std::trunc(posX), std::trunc(posY), posLine,
                                posMark, posTime, index, count, 0, 0.0f, 0.0f, 0.0));
        ++doc.m_nImportRecords;
    };
    // Empties `text` once its position is added, so that a second call with the same string adds
    // nothing. A sentence without a usable position adds none and keeps its text.
    auto addGpsPosition = [&](std::string& text, double time) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) return;
        int x = 0, y = 0;
        double height = 0.0;
        if (!GpsSentencePosition(text, x, y, height)) return;
        const int index = readings.GetLastIndex();
        const int count = nextCount(index);
        TPosition p(0, 4, x, y, posLine, posMark, time, index, count, 0, 0.0f, 0.0f, height);
        positions.Add(p);
        doc.m_bHasGps = 1;
        doc.m_bGeographic = 1;  // positions in 1e-7 degree: the map must scale them so
        result.positionsFromGps = 1;
        text.clear();
    };
    // Reset for every data row, which limits a row to one reading.
    bool readingAdded = false;
    auto addReading = [&] {
        if (readingAdded) return;
        // Takes the values of the current row, so `values`, `flagged` and `posTime` have to be
        // filled before the call.
        TReading reading(pool, 0, channelCount, values.data(), posTime, -1);
        for (int k = 0; k < channelCount; ++k)
            if (flagged[static_cast<std::size_t>(k)]) reading.FlagValue(k);
        readings.Add(reading);
        ++doc.m_nImportReadings;
        readingAdded = true;
    };

    std::size_t visited = 0;
    for (const Entry& entry : entries) {
        const std::string& line = entry.source == 0 ? data[entry.line] : gps[entry.line];
        if (++visited % 500 == 0) {
            progress.SetPos(static_cast<int>(visited * 100 / entries.size()));
            if (progress.CancelAsked()) return GssiLoadResult();
        }
        if (IsGga(line)) {
            // A GGA sentence standing in the data file itself is passed over; only those of the
            // GPS file give positions.
            if (entry.source != 1) continue;
            lastGps = line;
            lastGpsTime = entry.key;
            lastGpsWork = line;
            if (lineEndPending) {
                // The "LE" row has already moved lineCounter on to the next line, so the closing
                // position belongs to the line before. If this call uses up the sentence, the one
                // below finds an empty text and adds no second position.
                posLine = lineCounter - 1;
                addGpsPosition(lastGpsWork, lastGpsTime);
                lineEndPending = false;
            }
            if (lineOpen) {
                posLine = lineCounter;
                addGpsPosition(lastGpsWork, lastGpsTime);
            }
            continue;
        }
        if (entry.source != 0) continue;
        if (static_cast<std::size_t>(entry.line) == columnLine) {
            columns = SplitTokens(line);
            // One slot more than there are columns, which leaves room for the record number stored
            // behind the channels.
            values.assign(columns.size() + 1, 0.0);
            flagged.assign(columns.size() + 1, 0);
            continue;
        }
        if (static_cast<std::size_t>(entry.line) < columnLine) continue;

        const std::vector<std::string> tokens = SplitTokens(line);
        // Tokens beyond the named columns are ignored, and columns beyond the row's tokens are
        // read as empty.
        const std::size_t n = std::min(tokens.size(), columns.size());
        int record = 0;
        double lineCoord = 0.0, stationCoord = 0.0;
        bool markX = false, markM = false, markLE = false;
        int channel = 0;
        std::fill(values.begin(), values.end(), 0.0);
        std::fill(flagged.begin(), flagged.end(), 0);
        // Why the row gives no reading: its record number or a coordinate is not a number.
        std::string fault;
        std::string notNumber;  // why the first value present that is flagged was flagged
        auto refuseNotNumber = [&fault](const char* name, const std::string& token) {
            if (fault.empty()) fault = NotNumberReason(name, token);
        };
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string& name = columns[c];
            const std::string token = c < n ? tokens[c] : std::string();
            if (name == "Record #") {
                const std::optional<int> number = FileInteger(token);
                if (number)
                    record = *number;
                else
                    refuseNotNumber("record number", token);
            } else if (name == "LineCoord") {
                const std::optional<double> number = FileNumber(token);
                if (number)
                    lineCoord = *number;
                else
                    refuseNotNumber("line coordinate", token);
            } else if (name == "StationCoord") {
                const std::optional<double> number = FileNumber(token);
                if (number)
                    stationCoord = *number;
                else
                    refuseNotNumber("station coordinate", token);
            } else if (name == "Time") {
            } else if (name == "Remark") {
                // At most one mark is set: "X" wins over "M", and "M" over "LE". A row marked "X"
                // never gives a reading.
                markX = token.find('X') != std::string::npos;
                markM = !markX && token.find('M') != std::string::npos;
                markLE = !markX && !markM && token.find("LE") != std::string::npos;
                if (markLE) lineEndPending = true;
            } else {
                if (firstData) result.channelNames.push_back(name);
                const std::optional<double> value = FileNumber(token);
                if (!value && c < n && notNumber.empty()) notNumber = NotNumberReason(name, token);
                // Values are kept in thousandths, so 48123.456 becomes 48123456. A missing or
                // unreadable value still takes its slot, as a flagged 0, because the channels
                // after it would otherwise move down by one.
                values[channel] = value ? *value * 1000.0 : 0.0;
                flagged[channel++] = value ? 0 : 1;
            }
        }
        // The first data row settles the channels for the whole load, even when it is refused
        // below for a bad record number or coordinate. The extra "Station" channel is added only
        // when there are others.
        if (firstData) {
            channelCount = channel;
            if (channelCount > 0) {
                result.channelNames.emplace_back("Station");
                ++channelCount;
            }
            firstData = false;
            // Each data line adds one reading at most: sized once, the arrays are not copied
            // over again and again as a big file loads (one slot to spare, since a container
            // grows once its last slot is taken).
            const std::size_t rows = data.size() - columnLine;
            // Keeps rows * channelCount + 1 within an int; the max avoids a division by zero when
            // there are no channels. For 1000 rows and 3 channels the pool gets 3001 slots.
            if (rows < static_cast<std::size_t>(INT_MAX / std::max(channelCount, 1))) {
                readings.SetCapacity(static_cast<int>(rows) + 1);
                if (pool) pool->SetCapacity(static_cast<int>(rows) * channelCount + 1);
            }
        }
        // A bad record number or coordinate costs the whole row, while an unreadable channel value
        // only flags that value and the reading is kept.
        if (!fault.empty()) {
            load.refused.Note(entry.line + 1, line, std::move(fault));
            continue;
        }
        if (!notNumber.empty()) load.flagged.Note(entry.line + 1, line, std::move(notNumber));
        // The record number goes into the "Station" slot as it is, not in thousandths like the
        // channels before it.
        if (channelCount > channel) values[channel] = record;
        // Metres to hundredths of a metre, the unit in which grid positions are stored.
        posX = lineCoord * 100.0;
        posY = stationCoord * 100.0;
        posTime = entry.key;
        posLine = lineCounter;
        readingAdded = false;

        if (mode == 1) {
            if (!lineOpen) {
                // A line's first position goes in before its first reading, a mark's position
                // after the reading of its row. If the line before ended with a mark at reading 9,
                // the new line starts with index 9 and count 0. Three readings, 10 to 12, and a
                // mark row with reading 13 then give a position with index 13 and count 4.
                posMark = 0;
                addGridPosition();
                if (useGps) addGpsPosition(lastGps, lastGpsTime);
                if (!markX) addReading();
                lineOpen = true;
                markCounter = 1;
            } else if (markM || markLE) {
                posMark = markCounter++;
                addReading();
                addGridPosition();
                if (markLE) {
                    // Raised only after the position was added, so the end mark still belongs to
                    // the line it closes.
                    ++lineCounter;
                    lineOpen = false;
                }
            } else if (!markX) {
                // A row without a mark gives only a reading, which counts towards the next
                // position.
                addReading();
            }
        } else if (!markX) {
            posMark = stationMark++;
            // posLine was taken from the counter earlier, so this row stays in the old line and
            // the next one starts the new line.
            if (markLE) ++lineCounter;
            addGridPosition();
            addReading();
        }
    }

    // Newest first.
    const int lastPosition = positions.GetLastIndex();
    const int lastReading = readings.GetLastIndex();
    // Swaps the positions from both ends towards the middle. The second condition matters for a
    // last index of -1: -1 / 2 is 0, so the first one alone would let k = 0 through.
    for (int k = 0; k <= lastPosition / 2 && lastPosition >= 0; ++k) {
        const int j = lastPosition - k;
        TPosition a = positions.GetAt(k);
        TPosition b = positions.GetAt(j);
        if (k != j) {
            // An index names the gap behind that reading, and the same gap has to be found from
            // the other end. With 10 readings, index 3 lies between readings 3 and 4, which move
            // to 6 and 5; the gap is then behind 5, and 9 - 3 - 1 = 5. A position behind the last
            // reading gets -1.
            a.SetReadingIndex(lastReading - a.GetReadingIndex() - 1);
            b.SetReadingIndex(lastReading - b.GetReadingIndex() - 1);
        } else {
            // In the middle of an odd number of positions both copies come from one slot, and both
            // writes below go to it, so they must agree.
            a.SetReadingIndex(lastReading - a.GetReadingIndex() - 1);
            b = a;
        }
        positions.SetAt(k, b);
        positions.SetAt(j, a);
    }
    ReverseReadings(readings);
    for (int k = 0; k <= lastPosition; ++k) {
        const int index = positions.GetReadingIndex(k);
        // Counts in the new order: indexes 4 and 9 give 5 and 5, and a first index of -1 gives 0.
        positions.SetReadingCount(k, k == 0 ? index + 1 : index - positions.GetReadingIndex(k - 1));
    }

    if (!doc.m_pLineArray) {
        doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
        if (!doc.m_pLineArray->IsOk() || !doc.m_pLineArray->SetCapacity(kGssiLineCapacity)) {
            ShowMessage("CANNOT CREATE LINE ARRAY");
            return GssiLoadResult();
        }
    }
    // Asks whether GPS positions were really added, not whether a GPS file was used. Station mode
    // keeps the coordinates of its rows; continuous mode also passes the header's layout to the
    // grid, in hundredths of a metre like the positions, so a step of 0.5 becomes 50.
    if (!result.positionsFromGps) {
        if (!doc.m_pGrid) doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
        doc.m_pGrid->BuildLines();
        doc.m_pGrid->UpdateBounds();
        if (mode == 1) {
            const GssiGridLayout g = GssiLayoutOf(header);
            doc.m_pGrid->LayOutPositions(TruncToInt(g.startX * 100), TruncToInt(g.startY * 100),
                                         TruncToInt(g.stepAlong * 100),
                                         TruncToInt(g.stepBetween * 100), g.alongY, g.bidirectional,
                                         1, TruncToInt(g.lineLength * 100));
        }
    }
    result.channelCount = channelCount;
    result.loaded = 1;
    return result;
}

namespace {

int ImportGssiDocument(SurveyDoc& doc, const std::string& path, DocumentLoad& load) {
    // Set to zero before the load so that the report after it covers this file only.
    ThisRun().nmeaChecksumErrors = 0;
    CGSSIProfilerHeader header;
    if (!ScanGssiHeader(path, header)) {
        ShowMessage("Can not read the data file " + path, MsgIcon::Stop);
        return 0;
    }
    if (!header.IsComplete()) {
        ShowMessage("INCORRECT GSSI HEADER. CAN NOT LOAD DATA");
        return 0;
    }
    // GPS is used only when the header says it was enabled and the log is found; otherwise the
    // load falls back on grid positions instead of failing.
    const bool useGps = header.m_nGpsStatus == 1 && !FindGssiGpsFile(path).empty();
    SilentProgress progress;
    const GssiLoadResult result = LoadGssiData(doc, path, header, useGps, progress, load);
    ReportNmeaChecksumErrors();
    load.report.channelCount = result.channelCount;
    load.report.channelNames = result.channelNames;
    return result.loaded;
}

// The flags and the channel list are set only after a successful read, since the list comes from
// the report which that read fills.
int LoadProfilerFile(SurveyDoc& doc, const std::string& path, DocumentLoad& load,
                     const ImporterFn& read) {
    doc.CloseOpenFile();  // the profiler reader opens the file its own way
    if (!read(doc, path, load)) {
        // The reader has said what was wrong, or the user cancelled its dialog.
        load.explained = true;
        return 0;
    }
    doc.m_bGssi = 1;
    doc.TakeChannelList(load.report.channelCount, load.report.channelNames);
    doc.m_bXyzData = 1;
    SelectEveryChannel(doc);
    doc.m_bMapProfiles = 1;
    return 1;
}

}  // namespace

// Has to run before a file can be read under the key "gssi-profiler".
void RegisterGssiImporter() {
    RegisterImporter({
        .key = "gssi-profiler",
        .read = ImportGssiDocument,
        .load = LoadProfilerFile,
    });
}

}  // namespace tarvex
