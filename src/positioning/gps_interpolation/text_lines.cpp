/*
 * Names the first byte that marks a line as damaged, or returns an empty text.
 */
#include "positioning/gps_interpolation/text_lines.h"

namespace tarvex {

std::string DamagedTextFault(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) return "it holds a NUL byte";
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
            byte == 0x7f)
            return "it holds a control byte";
    }
    return {};
}

}  // namespace tarvex
