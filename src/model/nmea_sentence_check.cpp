#include "model/nmea_sentence_check.h"

#include <cstdio>

#include "model/document/open_context.h"
#include "settings/settings.h"

namespace tarvex {

int IsNmeaChecksumCheckOn() { return AppSettings().m_bCheckNmeaChecksum; }
int IsRegexGpsParsingOn() { return AppSettings().m_bUseRegexForGps; }

int ValidateNmeaSentence(std::string_view text) {
    if (!AppSettings().m_bCheckNmeaChecksum) return 1;
    for (unsigned char c : text)
        if (c != '\n' && c != '\r' && (c < 0x20 || c > 0x7F)) return 0;
    if (text.find('*') == std::string_view::npos) return 1;

    // The first character ('$') is not part of the sum.
    const std::size_t star = text.find('*', 1);
    if (star == std::string_view::npos) return 0;
    unsigned char sum = 0;
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(text[i]);

    char expected[3];
    std::snprintf(expected, sizeof expected, "%2.2X", sum);
    // Fewer than two characters after the '*' is a mismatch, never a read past the text.
    if (text.size() - star - 1 < 2 || text.substr(star + 1, 2) != std::string_view(expected, 2)) {
        ++OpenState().m_nNmeaChecksumErrors;
        return 0;
    }
    return 1;
}

}  // namespace tarvex
