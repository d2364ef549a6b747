/*
 * Reads one numeric column of a text file, and if wanted the time of each record, into growing
 * vectors. LoadColumnSeries checks the time window, skips the header and splits each line with
 * SplitColumnLine. A record then passes the column filter, the number test, the no-value test and
 * the window in that order, and is stored only if it passes them all. Unreadable values are noted
 * and skipped, whereas a bad window, an unopened file, exhausted memory or an empty series ends
 * the load with -1 and a message.
 */
#include "kvr/simulation/column_series.h"

#include <cstdio>
#include <fstream>
#include <new>
#include <optional>

#include "platform/refused_lines.h"
#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"

namespace tarvex {
namespace {

// The format must hold exactly one %s; text beyond the buffer is cut off.
std::string Printf(const char* format, const std::string& a) {
    char text[4096];
    std::snprintf(text, sizeof text, format, a.c_str());
    return text;
}

// The whole field as a number: "nan" or "12abc" is no value.
bool ReadReal(const std::string& field, double& value) {
    const std::optional<double> number = FileNumber(field);
    if (number) value = *number;
    return number.has_value();
}

// Returns a reference, so the fields must outlive its use. The static string gives a column
// outside the line something lasting to refer to.
const std::string& FieldOr(const std::vector<std::string>& fields, int column) {
    static const std::string none;
    return column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : none;
}

}  // namespace

// Runs of separators count as one, so "1,,3" gives two fields and later columns move up.
std::vector<std::string> SplitColumnLine(const std::string& line) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
            if (!current.empty()) fields.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // field.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) fields.push_back(std::move(current));
    return fields;
}

int LoadColumnSeries(const ColumnSeriesRequest& request, std::vector<double>& values,
                     std::vector<double>* times, std::string& message, RefusedLines& refused) {
    values.clear();
    if (times) times->clear();
    double start = 0.0, stop = 0.0;
    if (request.useWindow) {
        // The window texts are read as month/day/year even when the file's own dates follow
        // another order.
        start = DateTimeTextToSeconds(request.startDate.c_str(), request.startTime.c_str(),
                                      kDateOrderMonthDayYear);
        stop = DateTimeTextToSeconds(request.stopDate.c_str(), request.stopTime.c_str(),
                                     kDateOrderMonthDayYear);
        if (stop <= start) {
            char text[512];
            std::snprintf(text, sizeof text, "Wrong time interval from %s %s  to %s %s",
                          request.startTime.c_str(), request.startDate.c_str(),
                          request.stopTime.c_str(), request.stopDate.c_str());
            message = text;
            return -1;
        }
    }
    std::ifstream in(request.path, std::ios::binary);
    if (!in) {
        message = Printf("Can not open file %s", request.path);
        return -1;
    }
    std::string line;
    long lineNumber = 0;
    // The row count is tested before getline, so no data line is lost. Header rows are counted to
    // make noted line numbers match the file.
    for (int i = 0; i < request.headerRows && std::getline(in, line); ++i) ++lineNumber;
    const bool withTimes = request.wantTimes && times;
    try {
        while (std::getline(in, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::vector<std::string> fields = SplitColumnLine(line);
            // Filtering comes before the number test, so an unreadable value in a record that was
            // not chosen is not noted.
            if (request.filterColumn >= 0 &&
                FieldOr(fields, request.filterColumn) != request.filterText)
                // not a record: a record of another filter value, left out as the user chose
                continue;
            double value = 0.0;
            if (!ReadReal(FieldOr(fields, request.valueColumn), value)) {
                if (!fields.empty()) refused.Note(lineNumber, line, "its value cannot be read");
                // not a record: a blank line
                continue;
            }
            // not a record: the no-value mark
            if (!(value < request.noValue)) continue;
            double when = 0.0;
            if (withTimes) {
                when = DateTimeTextToSeconds(FieldOr(fields, request.dateColumn).c_str(),
                                             FieldOr(fields, request.timeColumn).c_str(),
                                             request.dateOrder);
                // not a record: a record outside the chosen time window
                if (request.useWindow && (when < start || when > stop)) continue;
            }
            // The arrays grow by a tenth and a thousand entries at a time.
            if (values.size() == values.capacity()) {
                // Starting from no capacity, the requests are 1000, then 2100, then 3310 if each
                // is granted exactly.
                const std::size_t room = 1000 + values.capacity() * 11 / 10;
                values.reserve(room);
                if (withTimes) times->reserve(room);
            }
            values.push_back(value);
            if (withTimes) times->push_back(when);
        }
    } catch (const std::bad_alloc&) {
        // Memory can run out between the two push_backs; clearing both keeps values and times from
        // differing in length.
        values.clear();
        if (times) times->clear();
        message = Printf("Can not allocate memory for file %s", request.path);
        return -1;
    }
    // Also reached when the file had records but the tests above dropped them all.
    if (values.empty()) {
        message = Printf("No data found in the file %s", request.path);
        return -1;
    }
    return 0;
}

}  // namespace tarvex
