#include "platform/scan_numbers.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/token_numbers.h"

namespace tarvex {

namespace {

constexpr std::string_view kStarts = "-0123456789.";
constexpr std::string_view kRuns = "-0123456789.EeDd+";

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// Walks the number runs of `text`, up to maxCount, handing each run's field (widened over the
// word it is glued to, if any) to `visit`: the one walk both the scan and the count take, so they
// can never see different runs. Returns how many runs it handed over.
template <typename Visit>
std::size_t WalkNumberRuns(std::string_view text, std::size_t maxCount, const Visit& visit) {
    std::size_t count = 0;
    std::size_t at = text.find_first_of(kStarts);
    while (at != std::string_view::npos && count < maxCount) {
        std::size_t end = std::min(text.find_first_not_of(kRuns, at), text.size());
        // A run glued to letters is part of a word, not a number of its own.
        std::size_t from = at;
        bool word = false;
        while (from > 0 && IsWordCharacter(text[from - 1])) {
            --from;
            word = true;
        }
        while (end < text.size() && IsWordCharacter(text[end])) {
            ++end;
            word = true;
        }
        visit(text.substr(from, end - from), word);
        ++count;
        at = text.find_first_of(kStarts, end);
    }
    return count;
}

}  // namespace

std::string TextNumbers::Fault(std::size_t index, std::string_view name) const {
    if (index >= values.size()) return "its " + std::string(name) + " is missing";
    return values[index] ? std::string() : NotNumberReason(name, texts[index]);
}

TextNumbers ScanTextNumbers(std::string_view text, std::size_t maxCount) {
    TextNumbers out;
    WalkNumberRuns(text, maxCount, [&out](std::string_view field, bool word) {
        std::optional<double> value;
        if (!word) {
            std::string spelled(field);
            for (char& c : spelled)
                if (c == 'D' || c == 'd') c = 'E';  // a Fortran exponent
            value = FileNumber(spelled);
        }
        out.values.push_back(value);
        out.texts.push_back(field);
    });
    return out;
}

std::size_t CountTextNumbers(std::string_view text, std::size_t maxCount) {
    return WalkNumberRuns(text, maxCount, [](std::string_view, bool) {});
}

}  // namespace tarvex
