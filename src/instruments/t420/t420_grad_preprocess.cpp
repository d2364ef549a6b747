/*
 * Turns a two-line-per-measurement log into one line per pair. After the two header lines, each
 * data line is split into fields and either held as the first half of a pair or matched by time
 * with the line already held. A matched pair goes out with both field values, their difference
 * over the sensor separation, and position and GPS columns gathered from the two halves. Only one
 * reading is held at a time, so the result depends on the order of lines in the input.
 */
#include "instruments/t420/t420_grad_preprocess.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "import/surfer/surfer_line.h"
#include "platform/import_progress.h"
#include "platform/progress.h"
#include "platform/refused_lines.h"
#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"
#include "platform/unique_file.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

constexpr std::size_t kFieldCount = 14;
// Zero-based columns of an input line; the functions below index with them unchecked, so a line
// must have passed the kFieldCount test first.
constexpr int kDate = 2, kTime = 3, kField = 6, kLatitude = 7, kLongitude = 8, kGpsTime = 9,
              kGpsDate = 10, kAfterGps = 11;
// Assigned as is and never computed, so comparing with == is reliable; a coordinate written in the
// log as -99999 counts as missing too.
constexpr double kMissing = -99999;

// Keeps the line feed, so a blank line is still non-empty and false means the end of the input. A
// last line without a line feed is still returned.
bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::fgetc(file)) != EOF) {
        line += static_cast<char>(c);
        if (c == '\n') break;
    }
    return !line.empty();
}

std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// Column 6 of the input gives way to three columns, so 14 names become 16, matching what PairLine
// writes.
std::string HeaderLine(const std::vector<std::string>& names) {
    std::string out;
    const std::size_t n = names.size();
    for (std::size_t i = 0; i < 6 && i < n; ++i) out += names[i] + ",";
    out += "MAGFIELD1,MAGFIELD2,GRAD,";
    for (std::size_t i = 7; i + 1 < n; ++i) out += names[i] + ",";
    if (n > 0) out += names[n - 1];
    return out + "\n";
}

// The position value of an index: the first reading's, else the second's, else missing (a
// field that is not a number is missing too).
double PositionValue(const std::vector<std::string>& first, const std::vector<std::string>& second,
                     int index) {
    if (!first[index].empty()) return FileNumber(first[index]).value_or(kMissing);
    if (!second[index].empty()) return FileNumber(second[index]).value_or(kMissing);
    return kMissing;
}

std::string PairLine(const std::vector<std::string>& first, const std::vector<std::string>& second,
                     double gradient) {
    std::string out;
    for (int i = 0; i <= kField; ++i) out += first[i] + ",";
    double latitude = PositionValue(first, second, kLatitude);
    double longitude = PositionValue(first, second, kLongitude);
    // One missing coordinate blanks both columns below; the bare commas keep the later columns in
    // place.
    if (first[kLatitude].empty() && second[kLatitude].empty()) latitude = longitude = kMissing;
    char buffer[160];
    if (latitude == kMissing || longitude == kMissing)
        std::snprintf(buffer, sizeof buffer, "%s,%.1lf,,,", second[kField].c_str(), gradient);
    else
        std::snprintf(buffer, sizeof buffer, "%s,%.1lf,%.6lf,%.6lf,", second[kField].c_str(),
                      gradient, latitude, longitude);
    out += buffer;
    // Here the second reading wins and the first fills in, the reverse of PositionValue.
    const auto gps = [&](int index) {
        return second[index].empty() ? first[index] : second[index];
    };
    out += gps(kGpsTime) + "," + gps(kGpsDate) + ",";
    // The remaining columns come from the first reading alone.
    for (std::size_t i = kAfterGps; i < first.size(); ++i) out += first[i] + ",";
    return out + "\n";
}

}  // namespace

void SplitFieldsKeepEmpty(const std::string& text, const std::string& delimiters,
                          std::vector<std::string>& fields) {
    fields.clear();
    if (text.empty()) return;
    std::string field;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (delimiters.find(c) != std::string::npos) {
            fields.push_back(field);
            field.clear();
            // Returning here skips the final push, so "a," gives one field, while "a,\n" gives
            // two: the line feed comes after the comma.
            if (i + 1 == text.size()) return;
            continue;
        }
        if (c != '\r' && c != '\n') field += c;
    }
    fields.push_back(field);
}

int PreprocessT420GradFile(const std::string& path, const std::string& outPath,
                           std::string& errorText, IProgress& progress, RefusedLines& refused) {
    errorText.clear();
    // Checked before either file is opened, because the gradient divides by it.
    const double separation = AppInstrumentFileSettings().m_dGradSeparation;
    if (separation == 0) {
        errorText = "The gradiometer separation is 0: the gradient cannot be computed";
        return -1;
    }
    progress.SetTitle("Pre-processing T-420 gradiometer file");
    progress.SetRange(0, 100);
    std::error_code ec;
    double size = static_cast<double>(std::filesystem::file_size(path, ec));
    if (ec) {
        errorText = "Cannot get imput file size";
        // An unknown size does not stop the run; it only holds the progress position at 0.
        size = 0;
    }
    UniqueFile in = OpenUniqueFile(path, "rb");
    if (!in) {
        errorText = "Cannot open input T-420 gradiometer file!";
        return -1;
    }
    UniqueFile out = OpenUniqueFile(outPath, "w");
    if (!out) {
        errorText = "Cannot create output file";
        return -1;
    }
    std::string first, second;
    int pairs = 0;
    // The first line supplies the column names and the second is copied through, which is why line
    // numbers below are count + 2.
    if (ReadLine(in.get(), first) && ReadLine(in.get(), second)) {
        std::vector<std::string> names;
        SplitFieldsKeepEmpty(WithoutLineEnd(first), ",", names);
        std::fputs(HeaderLine(names).c_str(), out.get());
        std::fputs((WithoutLineEnd(second) + "\n").c_str(), out.get());

        std::string line;
        std::vector<std::string> fields, held;
        std::string heldLine;
        long heldNumber = 0;
        double heldTime = 0, bytes = 0;
        long count = 0;
        const double window = AppInstrumentFileSettings().m_dGradTimeDifference;
        while (ReadLine(in.get(), line)) {
            ++count;
            bytes += static_cast<double>(line.size());
            SplitFieldsKeepEmpty(line, ",", fields);
            if (count % 200 == 1) {
                progress.SetStatus("Reading line " + std::to_string(count));
                if (progress.CancelAsked()) break;
                progress.SetPos(size > 0 ? static_cast<int>(std::min(100.0, bytes * 100.0 / size))
                                         : 0);
            }
            if (fields.size() != kFieldCount) {
                // The two lines before the loop are the header's.
                if (line.find_first_not_of(" \t\r\n") != std::string::npos)
                    refused.Note(count + 2, WithoutLineEnd(line), "it is not a whole reading");
                // not a record: a blank line
                continue;
            }
            const double t = DateTimeTextToSeconds(fields[kDate].c_str(), fields[kTime].c_str(),
                                                   kDateOrderMonthDayYear);
            // A heldTime of 0 means nothing is held. With a window of 0.5 s and a reading held at
            // 100 s, one at 100.5 s pairs, while one at 101 s replaces the held reading.
            if (heldTime == 0 || t - heldTime > window) {
                held = fields;
                heldLine = line;
                heldNumber = count + 2;
                heldTime = t;
                // nothing left out: the reading waits for its pair
                continue;
            }
            const std::optional<double> heldField = FileNumber(held[kField]);
            const std::optional<double> field = FileNumber(fields[kField]);
            // First minus second: 50010 and 50004 at a separation of 2 give 3.0. An empty field on
            // either side writes no pair and notes nothing.
            if (heldField && field) {
                std::fputs(PairLine(held, fields, (*heldField - *field) / separation).c_str(),
                           out.get());
                ++pairs;
            } else if (!held[kField].empty() && !fields[kField].empty()) {
                // A reading that is not a number makes no gradient.
                const bool heldBad = !heldField;
                // One note per pair, naming the held line when both are bad.
                refused.Note(heldBad ? heldNumber : count + 2,
                             WithoutLineEnd(heldBad ? heldLine : line),
                             "its field reading is not a number");
            }
            // Both halves are used up even when no pair was written, so no reading serves in two
            // pairs.
            heldTime = 0;
        }
    }
    // Buffered output may fail only when flushed, so the flush comes before the error check.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        errorText = "Cannot write output file";
        return -1;
    }
    if (pairs > 0) return 0;
    errorText = "No T-420 gradient readings were found in the file";
    return -1;
}

}  // namespace tarvex
