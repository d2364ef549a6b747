#include "positioning/gps_babel/babel_output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "model/time/seconds_date_text.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"
#include "positioning/column_tokens.h"

namespace tarvex {
namespace {

constexpr const char* kBlanks = " \t";
constexpr std::size_t kPointFields = 7;

std::vector<std::string> Fields(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    SplitTokens(line, kBlanks, fields);
    return fields;
}

double SecondsOf(const std::string& date, const std::string& time) {
    return DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
}

int Percent(std::uintmax_t done, std::uintmax_t total) {
    return total == 0 ? 100 : static_cast<int>(done * 100 / total);
}

bool Cancelled(const BabelProgress& progress, int percent, const char* text) {
    return progress && progress(percent, text) != 0;
}

}  // namespace

bool BabelLineDateTime(const std::string& line, bool utc, std::string& date, std::string& time) {
    const std::vector<std::string> f = Fields(line);
    const std::size_t first = utc ? 5 : 3;
    if (f.size() < first + 2) return false;
    date = f[first];
    time = f[first + 1];
    return true;
}

bool ShiftGpsBabelTimes(const std::string& output, double offset) {
    TempFile copy = TempFile::Create("tvxbabel", TempFile::Lifetime::RemoveOnDestroy);
    if (!copy.ok()) return false;
    copy.Close();
    std::error_code ec;
    std::filesystem::copy_file(output, copy.path(), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    std::ifstream in(copy.path(), std::ios::binary);
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    std::string line;
    if (std::getline(in, line)) out << line << '\n';
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = Fields(line);
        if (f.size() < kPointFields) {
            out << line << '\n';
            continue;
        }
        // Everything before the local date stays as the converter wrote it.
        std::string head = line.substr(0, line.find(f[3]));
        while (!head.empty() && (head.back() == ' ' || head.back() == '\t')) head.pop_back();
        char date[kDateTextSize] = "", time[kTimeTextSize] = "";
        SecondsToDateTimeText(SecondsOf(f[5], f[6]) + offset, date, time, kDateOrderMonthDayYear);
        out << head << '\t' << date << '\t' << time << '\t' << f[5] << '\t' << f[6] << '\n';
    }
    return static_cast<bool>(out.flush());
}

int ScanGpsBabelOutput(const std::string& output, std::string& earliest, std::string& latest,
                       const BabelProgress& progress) {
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
    double first = 0, last = 0;
    while (std::getline(in, line)) {
        done += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string date, time;
        const double t = BabelLineDateTime(line, false, date, time) ? SecondsOf(date, time) : 0.0;
        if (t > 0 && (earliest.empty() || t < first)) {
            first = t;
            earliest = line;
        }
        if (t > 0 && (latest.empty() || t > last)) {
            last = t;
            latest = line;
        }
        if (Cancelled(progress, Percent(done, size), "test")) return 0;
    }
    if (earliest.empty()) {
        // A header alone, or points without usable times: nothing to choose a span from.
        ShowMessage(kBabelEmptyText, MsgIcon::Information);
        return 0;
    }
    return 1;
}

int ConvertGpsBabelOutput(const std::string& output, const std::string& surferPath, bool useUtc, bool useRange,
                          double start, double stop, const BabelProgress& progress) {
    std::ifstream in(output, std::ios::binary);
    if (!in) return 0;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(output, ec);
    const std::size_t d = useUtc ? 5 : 3;
    std::string header, line;
    bool counted = false;
    std::map<double, std::string> points;
    std::uintmax_t done = 0;
    while (std::getline(in, line)) {
        done += line.size() + 1;
        const std::vector<std::string> f = Fields(line);
        if (f.size() != kPointFields) continue;
        const std::string text = f[0] + ' ' + f[1] + ' ' + f[2] + ' ' + f[d] + ' ' + f[d + 1];
        if (!counted) {
            header = text;
            counted = true;
            continue;
        }
        const double t = SecondsOf(f[d], f[d + 1]);
        if (t > 0 && (!useRange || (start <= t && t <= stop))) points.emplace(t, text);
        if (Cancelled(progress, Percent(done, size), "")) return 0;
    }
    if (!counted) return 0;
    std::ofstream out(surferPath, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    out << header << '\n';
    std::size_t written = 0;
    for (const auto& [t, text] : points) {
        out << text << '\n';
        if (Cancelled(progress, Percent(++written, points.size()), "")) return 0;
    }
    if (!out.flush()) return 0;
    return static_cast<int>(points.size()) + 1;
}

}  // namespace tarvex
