// How each kind of setting is spelled in the settings file, read and written without the
// process locale: a German desktop must not turn "2.35" into "2,35" or read "2,35" as 2.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvex::ini {

// A printf-style real format of the file: fixed with a number of decimals ("%.2lf",
// "%lf" = 6 decimals) or general with 6 significant digits ("%lg").
struct RealFormat {
    bool general = false;
    int precision = 6;
};
inline constexpr RealFormat kFixed2{false, 2}, kFixed3{false, 3}, kFixed5{false, 5},
    kFixed6{false, 6}, kFixed7{false, 7}, kFixed9{false, 9}, kFixed10{false, 10},
    kGeneral6{true, 6};

std::string FormatReal(double value, RealFormat format);
std::string FormatInt(long long value);
// "%#x": "0x" and lowercase digits; zero is written "0".
std::string FormatHexNumber(unsigned value);

// The private-profile integer read: leading blanks, an optional sign and decimal digits;
// a text without digits is 0, a number beyond the int range is held at its end.
int ProfileInt(std::string_view text);

// One "%d" conversion: nothing when the text does not start with a number that fits.
std::optional<int> ScanInt(std::string_view text);
// One "%lf" conversion. Not-a-number and infinities count as not convertible: every range
// check passes a NaN, and a NaN grid spacing poisons every later computation.
std::optional<double> ScanReal(std::string_view text);
// "%lf%lf%lf%lf": all four numbers must convert.
std::optional<std::array<double, 4>> ScanFourReals(std::string_view text);
// One "%x" conversion (an optional "0x" prefix), taken as an unsigned 32-bit value.
std::optional<unsigned> ScanHex(std::string_view text);

// Every byte as two lowercase hexadecimal digits ("abc" -> "616263").
std::string HexEncodeText(std::string_view text);
// Two digits at a time, a last single digit alone. A text holding anything but hex digits
// gives nothing, so the caller keeps what it had rather than an undefined byte.
std::optional<std::string> HexDecodeText(std::string_view hex);

// Cuts a text to at most maxBytes bytes without splitting a UTF-8 sequence.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace tarvex::ini
