/*
 * Computes and judges NMEA checksums and applies the user's switch for them. JudgeNmeaChecksum
 * compares the sum from NmeaChecksum with the digits in the sentence; PassesNmeaChecksum and
 * ValidateNmeaSentence turn that verdict into 1 or 0. Only ValidateNmeaSentence touches shared
 * state, the error counter of the current run, so it should see each sentence once.
 */
#include "positioning/gps_parsing/nmea_checksum.h"

#include <cstdint>
#include <cstdio>

#include "model/document/run_session.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

bool LetsThrough(NmeaChecksumVerdict verdict) {
    return verdict == NmeaChecksumVerdict::kAbsent || verdict == NmeaChecksumVerdict::kRight;
}

}  // namespace

int IsNmeaChecksumCheckOn() { return AppPositioningSettings().m_bCheckNmeaChecksum; }
int IsRegexGpsParsingOn() { return AppPositioningSettings().m_bUseRegexForGps; }

int NmeaChecksum(std::string_view text, std::string& hex) {
    std::uint8_t sum = 0;
    // Starts at 1 to leave out the "$": "$AB" gives 0x41 ^ 0x42 = 0x03, written "03".
    for (std::size_t i = 1; i < text.size(); ++i) sum ^= static_cast<std::uint8_t>(text[i]);
    hex.clear();
    if (sum <= 127) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%2.2X", unsigned(sum));
        hex = digits;
    }
    return static_cast<std::int8_t>(sum);
}

NmeaChecksumVerdict JudgeNmeaChecksum(std::string_view sentence) {
    // Tested before the search for '*', so a sentence with stray bytes is refused even when it
    // carries no checksum. It also keeps the sum at 127 or below, so the expected text below has
    // its two digits.
    for (unsigned char c : sentence)
        if (c != '\n' && c != '\r' && (c < 0x20 || c > 0x7F))
            return NmeaChecksumVerdict::kNotASentence;
    if (sentence.find('*') == std::string_view::npos) return NmeaChecksumVerdict::kAbsent;
    // The first character ('$') is not part of the sum.
    const std::size_t star = sentence.find('*', 1);
    // The only '*' is the first character, so there is no sentence in front of it to sum.
    if (star == std::string_view::npos) return NmeaChecksumVerdict::kNotASentence;

    std::string expected;
    NmeaChecksum(sentence.substr(0, star), expected);
    // Fewer than two characters after the '*' is a mismatch, never a read past the text.
    const std::string_view given = sentence.substr(star + 1, 2);
    return given == expected ? NmeaChecksumVerdict::kRight : NmeaChecksumVerdict::kWrong;
}

int PassesNmeaChecksum(std::string_view sentence) {
    return !IsNmeaChecksumCheckOn() || LetsThrough(JudgeNmeaChecksum(sentence)) ? 1 : 0;
}

int ValidateNmeaSentence(std::string_view sentence) {
    if (!IsNmeaChecksumCheckOn()) return 1;
    const NmeaChecksumVerdict verdict = JudgeNmeaChecksum(sentence);
    // A text that is not a sentence is refused too, but does not count as a checksum error.
    if (verdict == NmeaChecksumVerdict::kWrong) ++ThisRun().nmeaChecksumErrors;
    return LetsThrough(verdict) ? 1 : 0;
}

}  // namespace tarvex
