/*
 * Converts a binary trigger file in one pass, a fixed-size record at a time. The device part of
 * the buffer goes to the parser and the trigger part behind it to StampText, and the two texts
 * joined make one output line. ConversionFiles holds the input, the output and the tally, and its
 * Finish decides the result once the loop has ended.
 */
#include "import/quenda_binary/quenda_binary_conversion.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "import/binary_parser/binary_parser.h"
#include "import/em61/em61_conversion.h"
#include "platform/conversion_files.h"
#include "platform/seconds_date_text.h"

namespace tarvex {
namespace {

constexpr int kProgressEvery = 100;  // records between progress steps

// A text of the trigger data, ending at its first zero byte or at `size`.
std::string Text(const std::uint8_t* at, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(at);
    return std::string(text, strnlen(text, size));
}

// The counter fills bytes 0 to 3 of the trigger data, and neither branch reads byte 4. The
// logger's own text is the 21 bytes from offset 5; otherwise the date is taken from 9 bytes and
// the time from the last 12, and a counter of 1500 moves the stamp on by 1.5 seconds.
std::string StampText(const std::uint8_t* trigger, bool useTriggerTime) {
    if (useTriggerTime)
        return Text(trigger + kQuendaTriggerDate, kQuendaTriggerBytes - kQuendaTriggerDate);
    const std::string date =
        Text(trigger + kQuendaTriggerDate, kQuendaTriggerTime - kQuendaTriggerDate);
    const std::string time =
        Text(trigger + kQuendaTriggerTime, kQuendaTriggerBytes - kQuendaTriggerTime);
    double seconds = DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
    std::int32_t milliseconds = 0;
    std::memcpy(&milliseconds, trigger,
                sizeof milliseconds);  // little-endian, as the logger writes it
    // An unreadable stamp stays without a time rather than gaining a made-up date.
    if (seconds > 0.0) seconds += milliseconds / 1000.0;
    char dateText[kDateTextSize], timeText[kTimeTextSize];
    SecondsToDateTimeText(seconds, dateText, timeText, kDateOrderMonthDayYear);
    return std::string(dateText) + " " + timeText;
}

}  // namespace

int ConvertQuendaBinaryToAscii(const std::string& inputPath, const std::string& outputPath,
                               bool useTriggerTime, std::string& message, CBinaryParser& parser,
                               int recordLength, IProgress* progress) {
    message.clear();
    // Tested before the files are opened and before the length is cast to an unsigned size, where
    // a negative value would wrap.
    if (recordLength < 1) {
        message = "Record length must be at least 1 byte.";
        return -1;
    }
    ConversionFiles files(inputPath, outputPath);
    if (!files.Open(message)) return -1;
    AtomicFile& out = files.output();

    // A record length of 40 reads 66 bytes at a time into a buffer of 67.
    const std::size_t recordSize = static_cast<std::size_t>(recordLength) + kQuendaTriggerBytes;
    // One spare zero byte after the record ends the time text.
    std::vector<std::uint8_t> record(recordSize + 1);
    std::vector<std::string> texts(static_cast<std::size_t>(parser.ChannelCount()));
    std::uintmax_t bytesRead = 0;
    long records = 0;
    std::string line;
    for (;;) {
        std::fill(record.begin(), record.end(), 0);
        // A short read ends the loop, be it the end of the input, a partial record or a read
        // error.
        if (std::fread(record.data(), 1, recordSize, files.input()) != recordSize) break;
        bytesRead += recordSize;
        line.clear();
        // A refused record still gets a line with its time alone; the texts are reused between
        // records, so they are written only after the parser accepts.
        if (parser.ParseRecordToText(record.data(), recordLength, texts.data(),
                                     static_cast<int>(texts.size())))
            for (const std::string& text : texts) line += text + ' ';
        if (++records % kProgressEvery == 0) {
            if (ConversionProgress(progress, files.Percent(bytesRead))) {
                out.Abandon();
                message = "Quenda BINARY -> ASCII conversion has been canceled by user.";
                return -1;
            }
        }
        line += StampText(record.data() + recordLength, useTriggerTime);
        line += "\r\n";
        if (!out.Write(line)) {
            message = files.WriteError();
            return -1;
        }
        files.CountRecord();
    }
    return files.Finish(message) ? 0 : -1;
}

}  // namespace tarvex
