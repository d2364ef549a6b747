/*
 * Recognises and decodes log lines whose bytes each pack two decimal digits, every digit stored
 * plus 3 in its nibble. The recogniser is a cheap look at the bytes before the date; the parser
 * does the strict decoding, finding the date and time first because they bound the values.
 */
#include "import/excess3/excess3_record.h"

#include "import/stamp_walk_back.h"

namespace tarvex {
namespace {

constexpr std::size_t kDateBack = 6;  // from the date's last "/" to the blank before it
constexpr std::size_t kTimeBack = 7;  // values stop this far before the time

// Tests the low nibble only: 0x03 passes here, though Digits refuses it.
bool IsExcess3Byte(unsigned char c) { return ((c - 0x33) & 0x0F) <= 9; }

// The two digits of a byte, or -1 when a nibble is not an Excess-3 digit.
int Digits(unsigned char c) {
    // For example 0x4A gives 1 and 7, so 17.
    const int high = (c >> 4) - 3, low = (c & 0x0F) - 3;
    if (high < 0 || high > 9 || low < 0 || low > 9) return -1;
    return high * 10 + low;
}

}  // namespace

int IsExcess3Line(std::string_view line) {
    // Text already converted starts this way and is not taken again.
    if (line.substr(0, 2) == "$ ") return 0;
    const std::size_t slash = line.rfind('/');
    if (slash == std::string_view::npos || slash < kDateBack) return 0;
    // One past the blank before the date.
    std::size_t end = slash - kDateBack + 1;
    while (end > 0 && line[end - 1] == ' ') --end;
    if (end == 0) return 0;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c != '$' && c != ',' && !IsExcess3Byte(c)) return 0;
    }
    return 1;
}

int ParseExcess3Line(std::string_view line, Excess3Record& record) {
    record = Excess3Record{};
    const std::size_t date = WalkBackToStampField(line, '/');
    const std::size_t time = WalkBackToStampField(line, ':');
    if (date == std::string_view::npos || time == std::string_view::npos) return 0;
    record.dateStart = date;
    record.timeStart = time;
    // Clamped because the subtraction is unsigned; a limit of 0 yields no values and so a refusal.
    const std::size_t limit = time >= kTimeBack ? time - kTimeBack : 0;
    bool fieldStart = false;
    std::size_t i = 1;
    while (i < limit && line[i] != ' ' &&
           static_cast<int>(record.values.size()) < kExcess3MaxValues) {
        // A comma is 0x2C, whose high nibble is below 3, so it cannot be mistaken for a digit
        // byte.
        if (line[i] == ',') {
            fieldStart = true;
            ++i;
            continue;
        }
        // After a comma eight digits count thousandths: 00 05 43 21 is 54321, so 54.321. Other
        // fields are four-digit whole numbers.
        const std::size_t bytes = fieldStart ? 4 : 2;
        // A field cut by the limit is dropped and the values before it stand.
        if (i + bytes > limit) break;
        double value = 0.0;
        for (std::size_t b = 0; b < bytes; ++b) {
            const int digits = Digits(static_cast<unsigned char>(line[i + b]));
            if (digits < 0) return 0;
            value = value * 100.0 + digits;
        }
        record.values.push_back(fieldStart ? value / 1000.0 : value);
        record.opensGroup.push_back(fieldStart);
        fieldStart = false;
        i += bytes;
    }
    return record.values.empty() ? 0 : 1;
}

}  // namespace tarvex
