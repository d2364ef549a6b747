// Excess-3 records of the 460/461/462 marine magnetometers as a logger stores them: after a
// first character, fields that each begin with ","; every byte carries two decimal digits,
// each stored plus 3 in one nibble. A field's first value has 4 bytes (8 digits, the field
// reading in thousandths), each further value 2 bytes (4 digits). The logger's date and time
// follow after a blank.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarvex {

constexpr int kExcess3MaxValues = 1544;

struct Excess3Record {
    std::vector<double> values;
    std::vector<bool> opensGroup;  // per value: the first value of its field
    std::size_t dateStart = 0;     // positions of the date and time texts in the line
    std::size_t timeStart = 0;
};

// 1 when the line is an Excess-3 record: it does not start "$ ", holds a "/", and every
// character up to the blank before its date is "$", "," or an Excess-3 byte.
int IsExcess3Line(std::string_view line);

// Decodes the values of a line; 0 (nothing decoded) without a date and time or values, or
// when a value byte is not Excess-3.
int ParseExcess3Line(std::string_view line, Excess3Record& record);

}  // namespace tarvex
