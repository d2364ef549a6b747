#include "settings/open_line_check.h"

namespace tarvex {

std::function<bool(int storedType)>& OpenLineKnown() {
    static std::function<bool(int)> known = [](int storedType) {
        return storedType >= 1 && storedType <= 18;
    };
    return known;
}

}  // namespace tarvex
