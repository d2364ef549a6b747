/*
 * Turns text fields into numbers or into nothing. A field is trimmed of spaces and tabs, loses one
 * leading '+', must pass StartsNumber, and is then parsed by std::from_chars, which has to reach
 * its end. ReadNumberColumns splits a line into words, reads the named ones this way and stops at
 * the first that fails, leaving the reason in the fault.
 */
#include "platform/token_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/record_text.h"

namespace tarvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view field) {
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = field.find_last_not_of(" \t");
    return field.substr(first, last - first + 1);
}

// Without a leading '+', which from_chars does not take.
std::string_view Unsigned(std::string_view text) {
    // The '+' goes only when no second sign follows: "+5" becomes "5", while "+-5" stays whole, so
    // that StartsNumber refuses it instead of it reading as -5.
    if (!text.empty() && text[0] == '+' && text.size() > 1 && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

}  // namespace

bool StartsNumber(std::string_view token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    if (i < token.size() && token[i] == '.') ++i;
    return i < token.size() && IsDigit(token[i]);
}

std::optional<double> FileNumber(std::string_view field) {
    const std::string_view text = Unsigned(Trimmed(field));
    // from_chars also takes the words "nan" and "inf": a reading or coordinate of NaN would
    // poison every sum and position test after it.
    if (!StartsNumber(text)) return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12abc" stops before the end and "1e999" is out of range, so both give nothing.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

template <class Whole>
std::optional<Whole> WholeField(std::string_view field) {
    const std::string_view text = Unsigned(Trimmed(field));
    if (!StartsNumber(text)) return std::nullopt;
    Whole value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12.0" parses as 12 but stops at the point, short of the end, so it is no whole number.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> FileInteger(std::string_view field) { return WholeField<int>(field); }

std::optional<long> FileLong(std::string_view field) { return WholeField<long>(field); }

std::vector<std::string_view> BlankWords(std::string_view text, std::string_view blanks) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(blanks); at != std::string_view::npos;
         at = text.find_first_not_of(blanks, at)) {
        // The last word may have no blank after it: find_first_of then gives npos, which min turns
        // into the text's length.
        const std::size_t end = std::min(text.find_first_of(blanks, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

NumberColumns ReadNumberColumns(std::string_view line, const std::vector<std::string>& names,
                                std::size_t needed) {
    NumberColumns out;
    // The words are views into line, so they are usable only while its characters live.
    out.words = BlankWords(line);
    out.record = !out.words.empty() && StartsNumber(out.words[0]);
    if (!out.record) return out;
    for (std::size_t i = 0; i < names.size() && i < out.words.size(); ++i) {
        const std::optional<double> value = FileNumber(out.words[i]);
        if (!value) {
            // Values read before the bad column stay: "10 2x" with two names leaves 10 in values
            // and a fault for the second.
            out.fault = NotNumberReason(names[i], out.words[i]);
            return out;
        }
        out.values.push_back(*value);
    }
    // Named columns past the needed ones may be absent: with three names and needed 2, "1 2" gives
    // two values and no fault.
    if (out.words.size() < needed)
        out.fault = CutRecordFault(static_cast<int>(out.words.size()), static_cast<int>(needed));
    return out;
}

std::string NotNumberReason(std::string_view name, std::string_view field) {
    const std::string its = "its " + std::string(name);
    if (Trimmed(field).empty()) return its + " is empty";
    return its + " \"" + std::string(field) + "\" is not a number";
}

std::string FlaggedValuesReport(const RefusedLines& flagged, const std::string& fileName) {
    return flagged.Report(fileName, "holds a value that is not a number: it is flagged",
                          "hold values that are not numbers: they are flagged");
}

}  // namespace tarvex
