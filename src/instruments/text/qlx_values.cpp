/*
 * Reads the values of a text by looking for decimal points, so a word without one is passed over.
 * Status words are first overwritten with zeros in the caller's buffer, which keeps their places
 * among the values: "Locked 1.25V 7 3.5" gives 0, a flagged 0 and 3.5, count 3.
 */
#include "instruments/text/qlx_values.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/token_numbers.h"

namespace tarvex {

namespace {
struct StatusWord {
    const char* word;
    const char* zeros;
};
// Each zero text is exactly as long as its word, since it is copied over it without a terminator;
// a different length would spoil the text around it.
constexpr StatusWord kStatusWords[] = {
    {"Set gain", "0.000000"}, {"Restart", "0.00000"}, {"Phase A", "0.00000"},
    {"Phase B", "0.00000"},   {"Phase C", "0.00000"}, {"Phase D", "0.00000"},
    {"Locking", "0.00000"},   {"Locked", "0.0000"},
};
}  // namespace

void ZeroStatusWords(char* text) {
    for (const auto& s : kStatusWords) {
        if (char* hit = std::strstr(text, s.word)) std::memcpy(hit, s.zeros, std::strlen(s.zeros));
    }
}

int ParseQlxValues(char* text, double out[kMaxQlxValues], bool flagged[kMaxQlxValues],
                   std::string* notNumber) {
    for (int i = 0; i < kMaxQlxValues; ++i) {
        out[i] = 0.0;
        if (flagged) flagged[i] = false;
    }
    ZeroStatusWords(text);
    const std::string_view all(text);
    int count = 0;
    std::size_t taken = std::string_view::npos;  // the start of the word read last
    for (std::size_t point = all.find('.');
         point != std::string_view::npos && count < kMaxQlxValues;
         point = all.find('.', point + 1)) {
        const std::size_t blank = all.find_last_of(' ', point);
        const std::size_t from = blank == std::string_view::npos ? 0 : blank + 1;
        if (from == taken) continue;  // a second point of the same word
        taken = from;
        // At the end of the text the length comes out larger than what is left, and substr stops
        // at the end.
        const std::string_view word = all.substr(from, all.find_first_of(" \t\r\n", point) - from);
        // A word that is not a number whole ("1.25V", "1.2.3") is a flagged value in its place,
        // never its leading digits.
        const std::optional<double> value = FileNumber(word);
        if (!value) {
            if (flagged) flagged[count] = true;
            // Only the first reason is kept, so the caller's string must start empty.
            if (notNumber && notNumber->empty())
                *notNumber = NotNumberReason("value " + std::to_string(count + 1), word);
        }
        out[count++] = value.value_or(0.0);
    }
    return count;
}

}  // namespace tarvex
