#include "settings/open_line_check.h"

namespace tarvex {

std::function<bool(int storedType)>& OpenLineKnown() {
    static std::function<bool(int)> known = [](int storedType) {
        return storedType >= 1 && storedType <= 18;
    };
    return known;
}

std::function<std::string(int storedType)>& OpenLineKeyOf() {
    // Until the shell answers: the Aurix binary line's number in the program's own list.
    static std::function<std::string(int)> keyOf = [](int storedType) {
        return storedType == 12 ? std::string(kAurixBinaryLine) : std::string();
    };
    return keyOf;
}

}  // namespace tarvex
