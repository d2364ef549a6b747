/*
 * Answers small questions for other code without keeping state of its own. The two sentence
 * filters work on the text alone and return 0 for a match, so a nonzero result means the line can
 * be skipped. The receiver accessors read AppSettings() at each call, so they follow later changes
 * to the settings.
 */
#include "app/app_helpers.h"

#include <algorithm>

#include "settings/settings.h"

namespace tarvex {
int NotGgaSentence(std::string_view line) {
    // The length test must come before substr, which throws when its start lies past the end.
    return (!line.empty() && line[0] == '$' && line.size() >= 6 && line.substr(3, 3) == "GGA") ? 0
                                                                                              : 1;
}

int NotGgaOrGgkSentence(std::string_view line) {
    if (line.empty() || line[0] != '$') return 1;
    // GGK may stand anywhere: "$PTNL,GGK" has it at offset 6, which a fixed-offset test would
    // miss.
    if (line.find("GGK") != std::string_view::npos) return 0;
    return NotGgaSentence(line);
}

double GetReceiverBodyLength() { return AppSettings().model.m_dReceiverBodyLength; }

double GetReceiverTimeCorrection(int index) {
    const Settings& s = AppSettings();
    int count = std::min(s.m_nReceiverCount, kMaxReceivers);
    // Leaving here keeps clamp's upper bound from falling below 0; with 3 receivers, index 7 reads
    // entry 2.
    if (count <= 0) return 0.0;
    return s.m_adReceiverTimeCorrection[std::clamp(index, 0, count - 1)];
}

const char* GetTimeZoneTooltip(int index) {
    switch (index) {
        case 0:
            return "Check this if processing computer is located in the different\n"
                   "time zone than survey and local time is used for data stamping.\n"
                   "You are resposible for setting of the proper time zone,\n"
                   "including daylight savings";
        case 1:
            return "Select correct time zone here from pre-defined time zones. If\n"
                   "daylight savings is used, select time zone accordingly. For custom\n"
                   "time shift select \"Custom(sec)\" and enter value is seconds.";
        case 2:
            return "Enter custom time shift in seconds";
        default:
            return nullptr;
    }
}

}  // namespace tarvex
