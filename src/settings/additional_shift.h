// A sensor's fixed offset from the GPS antenna (the positioning dialogs call this record
// TSensorOffset). The program keeps a named list of them in its settings; every new
// document takes a copy.
#pragma once

#include <cstdint>

namespace tarvex {

struct TAdditionalShift {
    char m_szName[100] = "";       // one word, zero-terminated
    double m_dBack = 0.0;          // metres behind the antenna along the direction of motion
    double m_dRight = 0.0;         // metres to the right of the antenna
    double m_dHeight = 0.0;        // metres
    double m_dDragDistance = 0.0;  // towing layback in metres, the same in every entry
    std::int32_t m_nDragMode = 0;  // 0 no towing, 1 one layback for all lines, 2 per line
    std::int32_t m_bSelected = 0;  // chosen for the multi-channel export (not stored)
};

}  // namespace tarvex
