#include "platform/record_text.h"

#include <charconv>
#include <cstdio>

#include "platform/civil_calendar.h"

namespace tarvex {
namespace {

// Three unsigned numbers joined by `separator`, the last one with a fraction when
// `fraction`; false unless the whole text is that.
bool ThreeNumbers(std::string_view text, char separator, bool fraction, long parts[2],
                  double& last) {
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = text.find(separator, at);
        if (end == std::string_view::npos || end == at) return false;
        const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + end, parts[i]);
        if (ec != std::errc() || ptr != text.data() + end || parts[i] < 0) return false;
        at = end + 1;
    }
    std::string rest(text.substr(at));
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return false;
    for (char& c : rest) {
        if (c == ',') c = '.';
        if (!((c >= '0' && c <= '9') || (fraction && c == '.'))) return false;
    }
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), last);
    return ec == std::errc() && ptr == rest.data() + rest.size();
}

std::string Unreadable(const char* what, std::string_view text) {
    return std::string("its ") + what + " \"" + std::string(text) + "\" cannot be read";
}

}  // namespace

std::string ControlByteFault(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            return std::string("it holds the byte ") + hex;
        }
    }
    return {};
}

std::string CutRecordFault(int have, int need) {
    if (have >= need) return {};
    return "it is cut: it has " + std::to_string(have) + " of its " + std::to_string(need) +
           " fields";
}

std::string OutOfRangeFault(std::string_view field, double value, std::string_view range) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.10g", value);
    return "its " + std::string(field) + " " + shown + " is outside " + std::string(range);
}

std::string ClockTextFault(std::string_view text, int& hour, int& minute, double& second) {
    long parts[2] = {0, 0};
    if (!ThreeNumbers(text, ':', true, parts, second) || parts[0] > 99 || parts[1] > 99)
        return Unreadable("time", text);
    hour = static_cast<int>(parts[0]);
    minute = static_cast<int>(parts[1]);
    return ClockTimeFault(hour, minute, second);
}

std::string MonthDayYearTextFault(std::string_view text, int& year, int& month, int& day) {
    long parts[2] = {0, 0};
    double written = 0;
    const std::size_t yearDigits = text.size() - (text.rfind('/') + 1);
    if (!ThreeNumbers(text, '/', false, parts, written) || parts[0] > 99 || parts[1] > 99 ||
        (yearDigits != 2 && yearDigits != 4))
        return Unreadable("date", text);
    long fullYear = static_cast<long>(written);
    if (yearDigits == 2) fullYear += fullYear <= year_pivot::kProgramTexts ? 2000 : 1900;
    year = static_cast<int>(fullYear);
    month = static_cast<int>(parts[0]);
    day = static_cast<int>(parts[1]);
    return CivilDateFault(fullYear, month, day);
}

std::string MonthDayYearTextFault(std::string_view text) {
    int year = 0, month = 0, day = 0;
    return MonthDayYearTextFault(text, year, month, day);
}

}  // namespace tarvex
