#include "instruments/t440/t440_converter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "instruments/station/station_line_writer.h"
#include "model/time/time_code.h"
#include "platform/civil_calendar.h"
#include "platform/companion_file.h"
#include "platform/input_file.h"
#include "platform/output_set.h"
#include "platform/record_text.h"
#include "platform/refused_lines.h"
#include "platform/second_fraction.h"
#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestLine = 253;
constexpr std::size_t kRecordBuffer = 256;

// Time and date of a record line as written: milliseconds kept for ordering, the year
// whole (two digits read as the station reader reads them, 1951-2050), so that records
// order across a century and the station line gets the year its reader gives back.
struct Stamp {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;

    auto Key() const { return std::tie(year, month, day, hour, minute, second, milliseconds); }
};

bool TwoDigits(const std::string& s, std::size_t at, int& value) {
    if (at + 2 > s.size() || !std::isdigit(static_cast<unsigned char>(s[at])) ||
        !std::isdigit(static_cast<unsigned char>(s[at + 1])))
        return false;
    value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return true;
}

bool Digit(const std::string& s, std::size_t at) {
    return at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]));
}

// "yy", or "yyyy" for a year from 1900 on.
bool Year(const std::string& s, std::size_t at, int& year) {
    int high = 0, low = 0;
    if (!TwoDigits(s, at, high)) return false;
    if (high >= 19 && TwoDigits(s, at + 2, low) && !Digit(s, at + 4)) {
        year = 100 * high + low;
        return true;
    }
    year = FullBaseYear(high);
    return true;
}

// The date at the first '/' and the time at the first ':' from `from` on.
bool ParseStamp(const std::string& line, std::size_t from, Stamp& stamp) {
    const std::size_t slash = line.find('/', from);
    const std::size_t colon = line.find(':', from);
    if (slash == std::string::npos || colon == std::string::npos || slash < 2 || colon < 2)
        return false;
    if (!(TwoDigits(line, slash - 2, stamp.month) && TwoDigits(line, slash + 1, stamp.day) &&
          slash + 3 < line.size() && line[slash + 3] == '/' && Year(line, slash + 4, stamp.year) &&
          TwoDigits(line, colon - 2, stamp.hour) && TwoDigits(line, colon + 1, stamp.minute) &&
          colon + 3 < line.size() && line[colon + 3] == ':' &&
          TwoDigits(line, colon + 4, stamp.second) && colon + 6 < line.size() &&
          line[colon + 6] == '.'))
        return false;
    const char* fraction = line.c_str() + colon + 7;
    const std::size_t digits = FractionDigitCount(fraction, line.size() - colon - 7);
    stamp.milliseconds = FractionUnits(fraction, digits, 3);
    return digits > 0;
}

// Hundredths rounded half up, carried on through the calendar.
// Counted in days and hundredths, the date coming back from the calendar. A stamp that is no
// time of the calendar (a survey note's, which is not refused) keeps its fields as written.
StationTime CarriedTime(const Stamp& s) {
    if (!CivilDateFault(s.year, s.month, s.day).empty() ||
        !ClockTimeFault(s.hour, s.minute, s.second).empty())
        return {s.hour, s.minute, s.second, s.milliseconds / 10, s.month, s.day, s.year};
    constexpr long kHundredthsPerDay = 86400L * 100;
    long days = DaysFromCivil(s.year, s.month, s.day);
    long hundredths = ((s.hour * 60L + s.minute) * 60 + s.second) * 100 + s.milliseconds / 10 +
                      (s.milliseconds % 10 >= 5 ? 1 : 0);
    days += hundredths / kHundredthsPerDay;
    hundredths %= kHundredthsPerDay;
    const CivilDate date = CivilFromDays(days);
    StationTime t;
    t.hundredths = static_cast<int>(hundredths % 100);
    t.second = static_cast<int>(hundredths / 100 % 60);
    t.minute = static_cast<int>(hundredths / 6000 % 60);
    t.hour = static_cast<int>(hundredths / 360000);
    t.month = date.month;
    t.day = date.day;
    t.year = static_cast<int>(date.year);
    return t;
}

// The station line's time of a stamp; the year as station lines write it.
StationTime ToStationTime(const Stamp& s) {
    StationTime t = CarriedTime(s);
    t.year = static_cast<int>(DateTextYear(t.year));
    return t;
}

// Lines of one record file, read from its end to its start.
class BackwardLines {
public:
    // False with the system's reason when the file cannot be opened or read whole.
    // The lines of the file left out are noted in `refused`, the conversion run's tally.
    bool Load(const fs::path& path, std::string& reason, RefusedLines& refused) {
        m_refused = &refused;
        const UniqueFile in = OpenInputFile(path.string(), reason);
        if (!in) return false;
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path, ec);
        m_data.clear();
        if (!ec) m_data.reserve(static_cast<std::size_t>(size));
        char block[1 << 16];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0;)
            m_data.append(block, n);
        if (std::ferror(in.get())) {
            reason = std::strerror(errno ? errno : EIO);
            return false;
        }
        m_pos = m_data.size();
        m_lineEnds = static_cast<long>(std::count(m_data.begin(), m_data.end(), '\n'));
        // A last line without its line end was cut where the file stopped being written.
        const std::size_t lastEnd = m_data.rfind('\n');
        const std::size_t tail = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        if (tail < m_data.size())
            m_refused->Note(m_lineEnds + 1, std::string_view(m_data).substr(tail),
                            "it is cut: it has no line end");
        return true;
    }
    // The line before the last one read: 1, 0 for a corrupt line (the flag is set and the
    // line noted), -1 at the start of the file. `number` is the line's, from 1.
    int Previous(std::string& line, long& number) {
        if (m_pos == 0) return -1;
        const std::size_t lf = m_pos == 0 ? std::string::npos : m_data.rfind('\n', m_pos - 1);
        if (lf == std::string::npos) {
            m_pos = 0;
            return -1;
        }
        number = m_lineEnds--;
        if (lf == 0 || m_data[lf - 1] != '\r') {
            const std::size_t before = lf == 0 ? std::string::npos : m_data.rfind('\n', lf - 1);
            const std::size_t start = before == std::string::npos ? 0 : before + 1;
            m_refused->Note(number, std::string_view(m_data).substr(start, lf - start),
                            "its line end is not CR LF");
            m_pos = lf;
            corrupt = true;
            return 0;
        }
        const std::size_t end = lf - 1;
        const std::size_t before = end == 0 ? std::string::npos : m_data.rfind('\n', end - 1);
        const std::size_t start = before == std::string::npos ? 0 : before + 1;
        m_pos = start;
        if (end - start > kLongestLine) {
            m_refused->Note(number, std::string_view(m_data).substr(start, end - start),
                            "it is longer than " + std::to_string(kLongestLine) + " bytes");
            corrupt = true;
            return 0;
        }
        line.assign(m_data, start, end - start);
        return 1;
    }
    bool corrupt = false;
    void Refuse(long number, std::string_view line, std::string fault) {
        m_refused->Note(number, line, std::move(fault));
    }

private:
    RefusedLines* m_refused = nullptr;
    std::string m_data;
    std::size_t m_pos = 0;
    long m_lineEnds = 0;  // line ends before m_pos
};

enum Source { kMag = 0, kGps = 1, kKey = 2 };

struct Pending {
    bool has = false;
    Stamp stamp;
    std::string text;  // the formatted station line
};

// Value of four bytes that each hold two decimal digits, high nibble first, after 51 is
// taken off the byte.
bool DecodeMagValue(const std::string& line, std::size_t at, float& value) {
    if (at + 4 > line.size()) return false;
    long digits = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int byte = (static_cast<unsigned char>(line[at + k]) - 51) & 0xFF;
        digits = digits * 100 + (byte >> 4) * 10 + (byte & 0x0F);
    }
    value = static_cast<float>(digits / 1000.0);
    return true;
}

// Formats the line's record into p; false when the line gives none.
bool MagRecord(const std::string& line, Pending& p) {
    if (line.empty() || line[0] != '$') return false;
    float value1 = 0, value2 = 0;
    if (!DecodeMagValue(line, 1, value1)) return false;
    std::size_t next = 5;
    if (next < line.size() && line[next] == ',') {
        if (!DecodeMagValue(line, next + 1, value2)) return false;
        next += 5;
    }
    p.text.clear();
    if (!ParseStamp(line, next, p.stamp)) return false;
    AppendReadingLine(p.text, StationLayout::FixedColumns, value1, value2, ToStationTime(p.stamp),
                      0);
    return true;
}

// Formats the line's record into p; false when the line gives none.
bool GpsRecord(const std::string& line, Pending& p) {
    if (line.empty() || line[0] != '$') return false;
    const std::size_t star = line.find('*');
    if (star == std::string::npos) return false;
    const std::size_t cut = std::min(line.size(), star + 3);
    p.text.clear();
    if (!ParseStamp(line, cut, p.stamp)) return false;
    AppendTextLine(p.text, StationLayout::FixedColumns, kTagSerialText,
                   std::string_view(line).substr(0, cut), ToStationTime(p.stamp));
    p.text.resize(p.text.size() - 2);  // before the line end: the receiver's fraction and a 0
    char tail[24];
    std::snprintf(tail, sizeof tail, " %02d.%02d %1d\r\n", p.stamp.milliseconds % 100, 0, 0);
    p.text += tail;
    return true;
}

// A key event's field `index` read whole as a number into `value`; false with why (`fault`)
// when it is not one.
template <typename T>
bool KeyField(const std::vector<std::string>& tokens, std::size_t index, const char* name, T& value,
              std::string& fault) {
    std::optional<T> read;
    if constexpr (std::is_same_v<T, double>)
        read = FileNumber(tokens[index]);
    else
        read = FileLong(tokens[index]);
    if (!read) fault = NotNumberReason(name, tokens[index]);
    value = read.value_or(value);
    return read.has_value();
}

// Formats the line's record into p; false when the line gives none, with why (`fault`) when
// a mark's field is not a number.
bool KeyRecord(const std::string& line, Pending& p, std::string& fault) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    if (tokens.empty() || line.size() <= tokens[0].size() || line[tokens[0].size()] != ' ' ||
        tokens[0].size() > 2)
        return false;
    const std::optional<long> kind = FileLong(tokens[0]);
    if (!kind) return false;
    const long type = *kind;
    p.text.clear();
    if (!ParseStamp(line, tokens[0].size(), p.stamp)) return false;
    const StationTime time = ToStationTime(p.stamp);
    if (type == 9 || type == 12) {
        AppendPauseLine(p.text, StationLayout::FixedColumns, static_cast<unsigned>(type), time);
        return true;
    }
    if (type != 3 && type != 6) return false;
    const std::size_t wanted = type == 3 ? 11 : 12;
    if (tokens.size() < wanted) return false;
    StationMark mark;
    mark.tag = static_cast<unsigned>(type);
    long flag = 0;
    long extra = 0;
    if (!KeyField(tokens, 1, "X", mark.x, fault) || !KeyField(tokens, 2, "Y", mark.y, fault) ||
        !KeyField(tokens, 5, "reading count", mark.counter, fault) ||
        !KeyField(tokens, 6, "line", mark.line, fault) ||
        !KeyField(tokens, 7, "mark", mark.mark, fault) ||
        !KeyField(tokens, 8, "flag", flag, fault) ||
        !KeyField(tokens, 9, "field 10", extra, fault) ||
        !KeyField(tokens, 10, "field 11", extra, fault))
        return false;
    if (type == 6 && !KeyField(tokens, 11, "discontinuity", mark.discontinuity, fault))
        return false;
    mark.flag = static_cast<unsigned>(flag);
    AppendMarkLine(p.text, StationLayout::FixedColumns, mark, time, 2);
    return true;
}

// Why a stamp's fields are no day or time of day (seconds 75, 02/30); empty when they are.
std::string StampFault(const Stamp& s) {
    std::string fault = CivilDateFault(s.year, s.month, s.day);
    return fault.empty() ? ClockTimeFault(s.hour, s.minute, s.second) : fault;
}

// A line that has the look of the file's records (a "$" line of the magnetometer or GPS file,
// a key event of a kind the conversion writes): when it gives no record, it was damaged.
bool IsRecordLine(int file, const std::string& line) {
    if (file != kKey) return !line.empty() && line[0] == '$';
    // A kind that is not a number ("3x") is a damaged record of some kind.
    const std::string_view first = std::string_view(line).substr(0, line.find(' '));
    const std::optional<long> type = FileLong(first);
    if (!type) return StartsNumber(first);
    return *type == 3 || *type == 6 || *type == 9 || *type == 12;
}

class Conversion {
public:
    Conversion(std::string surveyFirstLine, bool baseStation)
        : m_surveyLine(std::move(surveyFirstLine)), m_baseStation(baseStation) {}

    BackwardLines files[3];

    // 0 or more with the record in `record`, or one of the negative results.
    int Next(std::string& record) {
        if (m_finished) return kT440Completed;
        while (true) {
            for (int f = 0; f < 3; ++f) Fill(f);
            int best = -1;
            for (int f = 0; f < 3; ++f)
                if (m_pending[f].has &&
                    (best < 0 || m_pending[f].stamp.Key() > m_pending[best].stamp.Key()))
                    best = f;
            if (best < 0) {
                m_finished = true;
                record = SurveyNote();
                return record.empty() ? kT440Completed : 0;
            }
            m_pending[best].has = false;
            if (m_baseStation && best == kKey) continue;
            if (m_pending[best].text.size() >= kRecordBuffer) return kT440RecordTooLong;
            record.swap(m_pending[best].text);
            return m_record++;
        }
    }
    // After Next: the record is the survey note, which ends the file.
    bool finished() const { return m_finished; }

private:
    void Fill(int f) {
        std::string& line = m_line;
        while (!m_pending[f].has) {
            long number = 0;
            const int got = files[f].Previous(line, number);
            if (got < 0) return;
            if (got == 0) continue;
            Pending& p = m_pending[f];
            std::string fault = ControlByteFault(line);
            if (fault.empty()) {
                p.has = f == kMag   ? MagRecord(line, p)
                        : f == kGps ? GpsRecord(line, p)
                                    : KeyRecord(line, p, fault);
                if (p.has)
                    fault = StampFault(p.stamp);
                else if (fault.empty() && IsRecordLine(f, line))
                    fault = "it cannot be read as a record";
            }
            if (!fault.empty()) {
                p.has = false;
                files[f].Refuse(number, line, std::move(fault));
            }
        }
    }

    std::string SurveyNote() const {
        const std::size_t slash = m_surveyLine.find('/');
        Stamp stamp;
        if (slash == std::string::npos || slash <= 3 || !ParseStamp(m_surveyLine, 0, stamp))
            return {};
        std::string text = m_surveyLine.substr(0, slash - 3);
        if (files[kMag].corrupt)
            text += " mag data corruption";
        else if (files[kGps].corrupt)
            text += " gps data corruption";
        else if (files[kKey].corrupt)
            text += " keyevent data corruption";
        std::string out;
        AppendTextLine(out, StationLayout::FixedColumns, kTagFieldNote, text, ToStationTime(stamp));
        return out;
    }

    std::string m_surveyLine;
    bool m_baseStation;
    bool m_finished = false;
    int m_record = 0;
    Pending m_pending[3];
    std::string m_line;
};

std::string FirstLine(const fs::path& path, std::string& reason) {
    std::string line;
    if (const UniqueFile in = OpenInputFile(path.string(), reason))
        for (int c; (c = std::fgetc(in.get())) != EOF && c != '\n';) line += static_cast<char>(c);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > 255) line.resize(255);
    return line;
}

// "Conversion completed\n", or, when record lines were left out, the run's report of them.
std::string CompletedText(ToolRun& leftOut) {
    const std::string told = leftOut.TakeReport();
    return told.empty() ? "Conversion completed\n"
                        : "Conversion completed with lines left out.\n" + told + "\n";
}

}  // namespace

int ConvertT440Survey(const std::string& surveyPath, const std::string& outputPath,
                      std::string& message, const T440Hook& hook) {
    message.clear();
    const fs::path survey(surveyPath);
    std::string name = survey.filename().string();
    name = name.size() > 7 ? name.substr(0, name.size() - 7) : std::string();
    fs::path folder = survey.parent_path();
    if (folder.empty()) folder = ".";

    // The instrument and the Windows tools write the set's names in either letter case.
    const std::string names[4] = {name + ".SURVEY", name + ".SURVEY.440.LANDMAG",
                                  name + ".SURVEY.GPS.GPS", name + ".SURVEY440.KeyEvent"};
    std::vector<fs::path> inputs;
    for (const std::string& file : names) {
        const fs::path found = FindFileIgnoringCase(folder, file);
        inputs.push_back(found.empty() ? folder / file : found);
    }
    // Every input is read whole before the output is touched: a missing file, or an output
    // chosen over one of them, must leave what the user had as it was.
    std::string reason;
    std::string surveyLine = FirstLine(inputs[0], reason);
    if (reason.empty()) std::printf("Opened %s\n", inputs[0].string().c_str());
    Conversion conversion(std::move(surveyLine), !name.empty() && name[0] == 'b');
    // The lines each file leaves out: told in the completed message, or on their own when the
    // conversion ends otherwise.
    ToolRun leftOut;
    std::size_t failed = reason.empty() ? 0 : 1;
    for (int f = 0; f < 3 && reason.empty(); ++f) {
        if (conversion.files[f].Load(inputs[f + 1], reason,
                                     leftOut.Refused(inputs[f + 1].string())))
            std::printf("Opened %s\n", inputs[f + 1].string().c_str());
        else
            failed = f + 2;
    }
    if (!reason.empty()) {
        message = "File open error\n" + inputs[failed - 1].string() + ": " + reason;
        return kT440OpenFailed;
    }
    OutputSet run;
    for (const fs::path& input : inputs) run.AddInput(input);
    run.AddInput(survey);
    run.AddOutput(outputPath);
    if (!run.Open()) {
        message = "Can't open " + outputPath + "\n" + run.errorText();
        return kT440OpenFailed;
    }

    int result = 0;
    std::string record;
    for (int count = 0;; ++count) {
        result = conversion.Next(record);
        if (hook && hook(count)) {
            message = "Conversion canceled by the user!";
            // Also at the last record, when the conversion had reached its end: a cancel.
            if (result < 0) result = count;
            break;
        }
        if (result < 0) break;
        // The survey note alone is no conversion: only the record files' lines count.
        if (!(conversion.finished() ? run.Write(0, record) : run.WriteRecord(0, record))) {
            result = kT440ReadingError;
            break;
        }
    }
    // Only a conversion that reached the start of every record file, with records, replaces
    // the output; a cancel or an error mid-way leaves an existing file as it was.
    if (result == kT440Completed && message.empty()) {
        const RunOutcome outcome = run.Finish();
        if (outcome == RunOutcome::NothingWritten) {
            message = "No records were found in the survey set.\n" + run.errorText();
            return kT440NothingWritten;
        }
        if (outcome != RunOutcome::Done) result = kT440ReadingError;
    } else {
        const std::string why = run.errorText();  // a write that failed, or none
        run.Stop(message.empty() ? RunEnd::Failed : RunEnd::Cancelled, Partial::Drop, why);
    }
    if (message.empty()) {
        if (result == kT440ReadingError)
            message = "Reading error\n" + run.errorText();
        else if (result == kT440Completed)
            message = CompletedText(leftOut);
        else if (result == kT440RecordTooLong)
            message = "A Record couldn't fit in the buffer\n";
    }
    return result;
}

}  // namespace tarvex
