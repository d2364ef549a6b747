#include "import/em61/em61_conversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "import/em61/em61_mk2_record.h"
#include "platform/conversion_files.h"
#include "platform/progress.h"
#include "platform/record_text.h"
#include "platform/seconds_date_text.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

constexpr int kProgressEvery = 100;  // good records between progress steps
constexpr int kTextBytes = kEm61Mk2LogRecordSize - kEm61Mk2DateOffset;  // the logger's 22

// A text field of the record, ending at its first zero byte or at the field's end.
std::string Field(const std::uint8_t* record, int offset, int size) {
    const char* text = reinterpret_cast<const char*>(record + offset);
    return std::string(text, strnlen(text, static_cast<std::size_t>(size)));
}

// The record's date and time texts as the logger wrote them, for the message of a refused
// record (its first `size` bytes of a cut one).
std::string StampText(const std::uint8_t* record, std::size_t size = kEm61Mk2LogRecordSize) {
    if (size <= static_cast<std::size_t>(kEm61Mk2DateOffset)) return std::string();
    const std::string date = Field(
        record, kEm61Mk2DateOffset,
        static_cast<int>(std::min<std::size_t>(size, kEm61Mk2TimeOffset)) - kEm61Mk2DateOffset);
    if (size <= static_cast<std::size_t>(kEm61Mk2TimeOffset)) return date;
    return date + " " +
           Field(record, kEm61Mk2TimeOffset, static_cast<int>(size) - kEm61Mk2TimeOffset);
}

// Why the record's date or time is no day or time of day; empty when both are.
std::string StampFault(const std::uint8_t* record) {
    std::string date = Field(record, kEm61Mk2DateOffset, kEm61Mk2TimeOffset - kEm61Mk2DateOffset);
    while (!date.empty() && date.back() == ' ') date.pop_back();
    if (std::string fault = MonthDayYearTextFault(date); !fault.empty()) return fault;
    std::string time =
        Field(record, kEm61Mk2TimeOffset, kEm61Mk2LogRecordSize - kEm61Mk2TimeOffset);
    while (!time.empty() && time.back() == ' ') time.pop_back();
    int hour = 0, minute = 0;
    double second = 0;
    return ClockTextFault(time, hour, minute, second);
}

}  // namespace

int ConversionProgress(IProgress* progress, int percent) {
    if (!progress) return 0;
    if (progress->CancelAsked()) return 1;
    progress->SetPos(percent);
    return 0;
}

int ConvertEm61Mk2Log(const std::string& inputPath, const std::string& outputPath,
                      bool useTriggerTime, std::string& message, int model, IProgress* progress) {
    message.clear();
    ConversionFiles files(inputPath, outputPath);
    if (!files.Open(message)) return -1;
    std::FILE* in = files.input();
    AtomicFile& out = files.output();

    // The records left out, counted from 1: the conversion's message, or told on their own
    // when it ends otherwise.
    ToolRun run;
    RefusedLines& refused = run.Refused(inputPath, "record");
    long recordNumber = 0;
    std::uint8_t record[kEm61Mk2LogRecordSize];
    double values[kEm61Mk2Values];
    std::uintmax_t bytesRead = 0;
    long good = 0;
    double previous = 0.0;
    char line[512];
    std::size_t got = 0;
    while ((got = std::fread(record, 1, sizeof record, in)) == sizeof record) {
        bytesRead += sizeof record;
        ++recordNumber;
        if (!DecodeEm61Mk2ForModel(record, Em61Mk2RecordSize(), values, model)) {
            refused.Note(recordNumber, StampText(record), "its values cannot be decoded");
            continue;
        }
        if (std::string fault = StampFault(record); !fault.empty()) {
            refused.Note(recordNumber, StampText(record), std::move(fault));
            continue;
        }
        if (++good % kProgressEvery == 0) {
            if (ConversionProgress(progress, files.Percent(bytesRead))) {
                out.Abandon();
                message = "EM61MII -> ASCII conversion has been canceled by user.";
                return -1;
            }
        }
        char* end = line;
        *end++ = static_cast<char>(std::tolower(static_cast<unsigned char>(record[0])));
        *end++ = ' ';
        // "%.3f " each: to_chars gives printf's digits, several times faster.
        for (int i = 1; i < kEm61Mk2Values; ++i) {
            end = std::to_chars(end, line + sizeof line - 1, values[i], std::chars_format::fixed, 3)
                      .ptr;
            *end++ = ' ';
        }
        const int n = static_cast<int>(end - line);
        std::string stamp;
        if (useTriggerTime) {
            stamp = Field(record, kEm61Mk2DateOffset, kTextBytes);
        } else {
            const std::string date =
                Field(record, kEm61Mk2DateOffset, kEm61Mk2TimeOffset - kEm61Mk2DateOffset);
            const std::string time =
                Field(record, kEm61Mk2TimeOffset, kEm61Mk2LogRecordSize - kEm61Mk2TimeOffset);
            double seconds =
                DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
            // An unreadable stamp stays without a time rather than gaining a made-up date.
            if (seconds > 0.0) seconds += values[7] / 1000.0;
            char dateText[kDateTextSize], timeText[kTimeTextSize];
            SecondsToDateTimeText(seconds, dateText, timeText, kDateOrderMonthDayYear);
            if (seconds < previous) std::fputs("Error: sample time goes back!\n", stderr);
            previous = seconds;
            stamp = std::string(dateText) + " " + timeText;
        }
        if (!out.WriteBytes(line, static_cast<std::size_t>(n)) || !out.Write(stamp) ||
            !out.Write("\r\n")) {
            message = files.WriteError();
            return -1;
        }
        files.CountRecord();
    }
    // A record cut where the card filled is no record: it is told like the damaged ones.
    if (got > 0 && !std::ferror(in))
        refused.Note(recordNumber + 1, StampText(record, got),
                     "it is cut: it has " + std::to_string(got) + " of its " +
                         std::to_string(kEm61Mk2LogRecordSize) + " bytes");
    const std::string errors = run.TakeReport();
    if (!files.Finish(message)) {
        if (!errors.empty()) message += "\n" + errors;
        return -1;
    }
    if (!errors.empty()) {
        message = errors;
        return -1;
    }
    return 0;
}

}  // namespace tarvex
