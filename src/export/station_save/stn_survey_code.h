// The survey code a saved document writes in its station header.
#pragma once

#include <cstdint>

namespace tarvex {

// The survey type written in the header line, from the low four bits of the document kind:
// 1 → 0, 2 → 1, 4 → 3, anything else -9.
int SurveyCodeOfKind(uint8_t kindByte);

}  // namespace tarvex
