// 41-byte EM61 Mark II log records as a Quenda logger stores them: the instrument's 19-byte
// record, then the logger's date and time texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex::test {

struct Em61Record {
    char mode = 'D';
    int gainCodes[4] = {0, 0, 0, 0};  // 0-3 per channel
    int raws[4] = {0, 0, 0, 0};
    int t = 1000;
    int s = 0;
    std::uint8_t marker13 = 0x7F, marker14 = 0x00;
    std::int32_t milliseconds = 0;
    std::string date = "12/25/05";     // up to 9 bytes, zero-padded
    std::string time = "10:22:31.00";  // up to 13 bytes, zero-padded

    std::vector<std::uint8_t> Bytes() const;
};

// Records joined into one log file's bytes.
std::string Em61Log(const std::vector<Em61Record>& records);

}  // namespace tarvex::test
