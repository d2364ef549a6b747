#include "positioning/gps_babel/babel_output.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/civil_calendar.h"
#include "platform/message_box.h"
#include "platform/open_document_files.h"
#include "platform/output_set.h"
#include "platform/seconds_date_text.h"
#include "positioning/column_tokens.h"

namespace tarvex {
namespace {

constexpr const char* kBlanks = " \t";
constexpr std::size_t kPointFields = 7;
constexpr std::size_t kLocalDate = 3;
constexpr std::size_t kUtcDate = 5;
// The column file always has an altitude column: a fix without elevation gets this one.
constexpr const char* kNoAltitude = "0.00";
constexpr const char* kLineEnd = "\r\n";

std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    SplitTokens(line, kBlanks, fields);
    return fields;
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The style writes four-digit years, which the date texts read in every year the count
// holds; the column file and the wizard show them as the program's other date texts do, with
// two digits where those read back (1981-2050).
void ShortenYear(std::string& date) {
    int month = 0, day = 0, year = 0, used = 0;
    if (std::sscanf(date.c_str(), "%d/%d/%d%n", &month, &day, &year, &used) != 3 ||
        static_cast<std::size_t>(used) != date.size() || year < 1981 || year > 2050)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02ld", month, day, DateTextYear(year));
    date = text;
}

// A fix whose time the converter could not read comes out at midnight, hours before the fixes
// logged around it. A fix this much before both the fix kept before it and the next fix is
// out of order; a day that turns at midnight moves on and keeps every fix.
constexpr double kFarOutOfOrder = 3600.0;

// For times in the order of the file (0 for a point without one), which are out of order.
std::vector<bool> FarOutOfOrder(const std::vector<double>& times) {
    std::vector<double> next(times.size(), 0.0);
    for (std::size_t i = times.size(); i-- > 1;) next[i - 1] = times[i] > 0 ? times[i] : next[i];
    std::vector<bool> out(times.size(), false);
    double kept = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double t = times[i];
        if (t <= 0) continue;
        out[i] =
            kept > 0 && t < kept - kFarOutOfOrder && (next[i] <= 0 || t < next[i] - kFarOutOfOrder);
        if (!out[i]) kept = t;
    }
    return out;
}

// The converter prints its date and time fields through a 32-bit count of seconds from 1970,
// so from 7 February 2106 06:28:16 on they all read "02/07/2106 06:28:15"; the milliseconds
// word stays right. Those fields are written again from it: UTC, and the local time of the
// zone the converter ran in (ours, which it inherits) where the local fields are cut too.
constexpr long long kConverterTextEnd = 4294967296LL;  // seconds from 1970
constexpr const char* kConverterLastDate = "02/07/2106";

void DateTimeFields(const std::tm& t, std::string& date, std::string& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
    date = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    time = text;
}

void RestoreCutTimes(std::vector<std::string>& f, const std::string& millisecondsText) {
    if (millisecondsText.size() > 15) return;
    const long long seconds = std::stoll(millisecondsText) / 1000;
    if (seconds < kConverterTextEnd) return;
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm t{};
    if (f[kLocalDate] == kConverterLastDate && ::localtime_r(&when, &t))
        DateTimeFields(t, f[kLocalDate], f[kLocalDate + 1]);
    if (f[kUtcDate] == kConverterLastDate && ::gmtime_r(&when, &t))
        DateTimeFields(t, f[kUtcDate], f[kUtcDate + 1]);
}

// One track point line of the converter.
struct BabelPoint {
    std::vector<std::string> fields;  // the seven, the altitude empty when the fix had none
    std::string millisecondsText;     // the style's last word, empty when the line has none
    int milliseconds = 0;             // its fraction of a second, 0-999
};

bool ReadPoint(const std::string& line, BabelPoint& point) {
    std::vector<std::string>& f = point.fields;
    f = Fields(line);
    // Without elevation the style leaves the altitude empty, and the date moves up into its
    // place: dates are the only words with a '/'.
    if (f.size() >= 3 && f[2].find('/') != std::string::npos)
        f.insert(f.begin() + 2, std::string());
    point.millisecondsText.clear();
    point.milliseconds = 0;
    if (f.size() == kPointFields + 1 && AllDigits(f.back())) {
        point.millisecondsText = f.back();
        const std::string& ms = point.millisecondsText;
        point.milliseconds = std::stoi(ms.size() > 3 ? ms.substr(ms.size() - 3) : ms);
        f.pop_back();
    }
    if (f.size() != kPointFields) return false;
    if (!point.millisecondsText.empty()) RestoreCutTimes(f, point.millisecondsText);
    ShortenYear(f[kLocalDate]);
    ShortenYear(f[kUtcDate]);
    return true;
}

// The time text of the date at `dateField` with the fix's fraction of a second, unless the
// text carries a fraction of its own.
std::string TimeOf(const BabelPoint& point, std::size_t dateField) {
    const std::string& time = point.fields[dateField + 1];
    if (point.milliseconds == 0 || time.find('.') != std::string::npos) return time;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", point.milliseconds);
    return time + fraction;
}

double SecondsOf(const std::string& date, const std::string& time) {
    return DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
}

double PointSeconds(const BabelPoint& point, std::size_t dateField) {
    return SecondsOf(point.fields[dateField], TimeOf(point, dateField));
}

int Percent(std::uintmax_t done, std::uintmax_t total) {
    return total == 0 ? 100 : static_cast<int>(std::min<std::uintmax_t>(done * 100 / total, 100));
}

bool Cancelled(const BabelProgress& progress, int percent, const char* text) {
    return progress && progress(percent, text) != 0;
}

bool IsBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

bool BabelLineDateTime(const std::string& line, bool utc, std::string& date, std::string& time) {
    BabelPoint point;
    if (!ReadPoint(line, point)) return false;
    const std::size_t first = utc ? kUtcDate : kLocalDate;
    date = point.fields[first];
    time = TimeOf(point, first);
    return true;
}

namespace {

// Rewrites the converter's output in place through a temporary file: its first line (the
// titles) as it is, every other line as `rewrite` gives it back. False when the output cannot
// be read or written; it then stays as it was.
bool RewriteOutputLines(const std::string& output,
                        const std::function<std::string(const std::string&)>& rewrite) {
    std::ifstream in(output, std::ios::binary);
    if (!in) return false;
    AtomicFile rewritten(output);
    if (!rewritten.Open()) return false;
    std::string line;
    bool ok = true;
    if (std::getline(in, line)) ok = rewritten.Write(line + '\n');
    while (ok && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ok = rewritten.Write(rewrite(line) + '\n');
    }
    if (!ok || in.bad()) return false;
    return rewritten.Commit();
}

}  // namespace

bool ShiftGpsBabelTimes(const std::string& output, double offset) {
    return RewriteOutputLines(output, [offset](const std::string& line) {
        BabelPoint point;
        if (!ReadPoint(line, point)) return line;  // a line that is no point stays as it is
        const std::vector<std::string>& f = point.fields;
        // Everything before the local date (the first word with a '/') stays as the converter
        // wrote it.
        const std::size_t dateBlank = line.find_last_of(kBlanks, line.find('/'));
        std::string head = line.substr(0, dateBlank == std::string::npos ? 0 : dateBlank);
        while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.pop_back();
        char date[kDateTextSize] = "", time[kTimeTextSize] = "";
        SecondsToDateTimeText(PointSeconds(point, kUtcDate) + offset, date, time,
                              kDateOrderMonthDayYear);
        std::string text =
            head + '\t' + date + '\t' + time + '\t' + f[kUtcDate] + '\t' + f[kUtcDate + 1];
        if (!point.millisecondsText.empty()) text += '\t' + point.millisecondsText;
        return text;
    });
}

namespace {

// The year of a "mm/dd/yyyy" date text, 0 when it has none.
int YearOf(const std::string& date) {
    int month = 0, day = 0, year = 0;
    return std::sscanf(date.c_str(), "%d/%d/%d", &month, &day, &year) == 3 ? year : 0;
}

std::string WithYear(const std::string& date, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%s/%04d", date.substr(0, date.rfind('/')).c_str(), year);
    return text;
}

}  // namespace

bool MoveYearsBackACentury(const std::string& output, const std::set<int>& years) {
    if (years.empty()) return true;
    return RewriteOutputLines(output, [&years](const std::string& line) {
        std::vector<std::string> words = Fields(line);
        // The two date words are the only ones with a '/'; the UTC date is the second.
        std::vector<std::size_t> dates;
        for (std::size_t k = 0; k < words.size(); ++k)
            if (words[k].find('/') != std::string::npos) dates.push_back(k);
        const int year = dates.size() == 2 ? YearOf(words[dates[1]]) : 0;
        // A point of another year, or a line that is no point, stays as it is.
        if (!years.count(year)) return line;
        for (const std::size_t k : dates) words[k] = WithYear(words[k], YearOf(words[k]) - 100);
        // The milliseconds word follows the UTC time.
        if (words.size() == dates[1] + 3 && AllDigits(words.back()) && words.back().size() < 16) {
            const long long shift = DaysBetweenYears(year - 100, year) * 86400000LL;
            const long long milliseconds = std::stoll(words.back()) - shift;
            if (milliseconds >= 0)
                words.back() = std::to_string(milliseconds);
            else
                words.pop_back();
        }
        std::string text;
        for (std::size_t k = 0; k < words.size(); ++k) {
            // A fix without elevation keeps its empty altitude.
            if (k == 2 && dates[0] == 2) text += ' ';
            text += (k ? " " : "") + words[k];
        }
        return text;
    });
}

namespace {

// A point the time scale refuses for lying after its end: its year is past the end's (a date
// is refused only from then on).
bool AfterTheScale(const BabelPoint& point) {
    int month = 0, day = 0, year = 0;
    return std::sscanf(point.fields[kLocalDate].c_str(), "%d/%d/%d", &month, &day, &year) == 3 &&
           year >= 2116;
}

std::string AfterTheScaleText(const std::string& source, const std::string& output, long line,
                              const std::string& date, int count) {
    char endDate[kDateTextSize] = "", endTime[kTimeTextSize] = "";
    SecondsToDateTimeText(kLastCountedSeconds, endDate, endTime, kDateOrderMonthDayYear);
    std::string end = std::string(endDate) + " " + endTime;
    if (end.size() > 4 && end.compare(end.size() - 4, 4, ".000") == 0) end.resize(end.size() - 4);
    return (source.empty() ? output : source) + ": the track point dated " + date + " (line " +
           std::to_string(line) + " of the converter's output " + output + ") lies after " + end +
           ", where the program's time scale ends; such a date cannot be held (" +
           (count == 1 ? std::string("1 point is") : std::to_string(count) + " points are") +
           " dated so).";
}

}  // namespace

int ScanGpsBabelOutput(const std::string& output, std::string& earliest, std::string& latest,
                       const BabelProgress& progress, const std::string& source) {
    earliest.clear();
    latest.clear();
    std::ifstream in(output, std::ios::binary);
    if (!in) {
        ShowMessage(kBabelCannotOpenText, MsgIcon::Information);
        return 0;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(output, ec);
    if (ec || size == 0) {
        ShowMessage(kBabelEmptyText, MsgIcon::Information);
        return 0;
    }
    std::string line;
    std::getline(in, line);
    std::uintmax_t done = line.size() + 1;
    std::vector<double> times;
    std::vector<std::string> lines;
    long number = 1;  // the header's
    int afterTheScale = 0;
    long firstAfterLine = 0;
    std::string firstAfterDate;
    while (std::getline(in, line)) {
        done += line.size() + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        BabelPoint point;
        const bool read = ReadPoint(line, point);
        const double t = read ? PointSeconds(point, kLocalDate) : 0.0;
        if (t > 0) {
            times.push_back(t);
            lines.push_back(line);
        } else if (read && AfterTheScale(point) && afterTheScale++ == 0) {
            firstAfterLine = number;
            firstAfterDate = point.fields[kLocalDate] + " " + TimeOf(point, kLocalDate);
        }
        if (Cancelled(progress, Percent(done, size), "test")) return 0;
    }
    // A fix far out of order is left out of the conversion, so it never starts or ends the span.
    const std::vector<bool> outOfOrder = FarOutOfOrder(times);
    double first = 0, last = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (outOfOrder[i]) continue;
        if (earliest.empty() || times[i] < first) {
            first = times[i];
            earliest = lines[i];
        }
        if (latest.empty() || times[i] > last) {
            last = times[i];
            latest = lines[i];
        }
    }
    if (earliest.empty()) {
        // A header alone, or points without usable times: nothing to choose a span from.
        ShowMessage(afterTheScale > 0 ? AfterTheScaleText(source, output, firstAfterLine,
                                                          firstAfterDate, afterTheScale)
                                      : std::string(kBabelEmptyText),
                    MsgIcon::Information);
        return 0;
    }
    return 1;
}

int ConvertGpsBabelOutput(const std::string& output, const std::string& surferPath, bool useUtc,
                          bool useRange, double start, double stop, const BabelProgress& progress,
                          BabelConversionReport* report,
                          const std::vector<std::string>& otherInputs) {
    BabelConversionReport ignored;
    BabelConversionReport& r = report ? *report : ignored;
    r = BabelConversionReport{};
    std::ifstream in(output, std::ios::binary);
    if (!in) return 0;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(output, ec);
    const std::size_t d = useUtc ? kUtcDate : kLocalDate;
    std::string header, line;
    bool counted = false;
    std::vector<double> times;       // of the timed points, in the order of the file
    std::vector<std::string> texts;  // their column lines
    std::uintmax_t done = 0;
    long lineNumber = 0;
    while (std::getline(in, line)) {
        done += line.size() + 1;
        ++lineNumber;
        BabelPoint point;
        if (!ReadPoint(line, point)) {
            if (counted && !IsBlankLine(line))
                r.unreadable.Note(lineNumber, line, "it is not a track point");
            // not a record: a blank line, or what comes before the column names
            continue;
        }
        const std::vector<std::string>& f = point.fields;
        const std::string time = TimeOf(point, d);
        if (!counted) {
            header = f[0] + ' ' + f[1] + ' ' + f[2] + ' ' + f[d] + ' ' + f[d + 1];
            counted = true;
            // not a record: the first line names the columns
            continue;
        }
        const double t = SecondsOf(f[d], time);
        if (t <= 0) {
            ++r.untimed;
        } else {
            const std::string altitude = f[2].empty() ? kNoAltitude : f[2];
            times.push_back(t);
            texts.push_back(f[0] + ' ' + f[1] + ' ' + altitude + ' ' + f[d] + ' ' + time);
        }
        if (Cancelled(progress, Percent(done, size), "")) return 0;
    }
    if (!counted) return 0;
    const std::vector<bool> outOfOrder = FarOutOfOrder(times);
    std::map<double, std::string> points;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double t = times[i];
        if (outOfOrder[i]) {
            ++r.outOfOrder;
        } else if ((!useRange || (start <= t && t <= stop)) &&
                   !points.emplace(t, std::move(texts[i])).second) {
            ++r.sameTime;
        }
    }

    OutputSet file;
    file.AddInput(output);
    for (const std::string& input : otherInputs) file.AddInput(input);
    file.AddOutput(surferPath);
    if (const std::string clash = file.CheckNames(); !clash.empty()) {
        // An open document's file is named with the document; an input is the conversion's.
        r.error = (OpenDocumentClash(surferPath).empty()
                       ? "The SURFER file " + surferPath + " is an input of the conversion."
                       : clash) +
                  " Please choose another name.";
        return 0;
    }
    // No point to write (none in the chosen span, or none with a time): the column file the
    // user had is not replaced by a header alone.
    if (points.empty()) {
        r.error = "No track point " +
                  std::string(useRange ? "lies in the chosen time span" : "has a valid time") +
                  ": nothing was written to " + surferPath + ".";
        return 0;
    }
    if (!file.Open()) {
        r.error = file.errorText();
        return 0;
    }
    bool ok = file.Write(0, header + kLineEnd);
    std::size_t written = 0;
    for (const auto& [t, text] : points) {
        ok = ok && file.WriteRecord(0, text + kLineEnd);
        // A cancelled write leaves whatever the file held before.
        if (Cancelled(progress, Percent(++written, points.size()), "")) {
            file.Stop(RunEnd::Cancelled, Partial::Drop);
            return 0;
        }
    }
    if (!ok || file.Finish() != RunOutcome::Done) {
        if (!ok) file.Stop(RunEnd::Failed, Partial::Drop, file.errorText());
        r.error = file.errorText();
        return 0;
    }
    return static_cast<int>(points.size()) + 1;
}

std::string BabelDroppedPointsText(const BabelConversionReport& report, int written) {
    if (report.Dropped() == 0) return {};
    const auto count = [](int n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = count(report.Dropped(), "line", "lines") + " of the converter's output " +
                       (report.Dropped() == 1 ? "was" : "were") + " left out of the " +
                       count(std::max(written - 1, 0), "point", "points") + " written:";
    if (report.untimed)
        text +=
            "\n" + count(report.untimed, "point has", "points have") + " no valid date and time";
    if (report.outOfOrder)
        text += "\n" + count(report.outOfOrder, "point has a time", "points have times") +
                " hours before the points around " + (report.outOfOrder == 1 ? "it" : "them");
    if (report.sameTime)
        text += "\n" + count(report.sameTime, "point has", "points have") +
                " the same time as an earlier point";
    if (const int n = report.unreadable.Count())
        text += "\n" + count(n, "line is", "lines are") + " not a track point; the first is line " +
                std::to_string(report.unreadable.FirstLine()) + " \"" +
                report.unreadable.FirstText() + "\"";
    return text;
}

}  // namespace tarvex
