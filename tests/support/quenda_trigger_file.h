// Quenda binary trigger files as the logger writes them: each device record followed by the
// logger's millisecond counter, an unused byte, a date text and a time text; and a small
// two-channel parser set-up for four-byte device records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {
class CBinaryParser;
}

namespace tarvex::test {

struct TriggerRecord {
    std::vector<std::uint8_t> device;  // the device's record
    std::int32_t milliseconds = 0;
    std::string date = "12/25/05 ";     // up to 9 bytes, zero-padded
    std::string time = "12:00:00.000";  // up to 12 bytes, zero-padded
};

// Records joined into one trigger file's bytes.
std::string TriggerFile(const std::vector<TriggerRecord>& records);

// "Field" a big-endian short at byte 0, "Temp" a little-endian unsigned short at byte 2 scaled
// by 0.01 with two decimals; no checksum, record length 4.
void SetTwoChannelParser(CBinaryParser& parser);
// A parser file of that set-up for four-byte records, as the converter's "Save parser..."
// writes it; false when it cannot be written.
bool WriteTwoChannelParserFile(const std::string& path);
// A four-byte record for it: field as the short, temp hundredths as the unsigned short.
std::vector<std::uint8_t> TwoChannelRecord(std::int16_t field, std::uint16_t tempHundredths);

}  // namespace tarvex::test
