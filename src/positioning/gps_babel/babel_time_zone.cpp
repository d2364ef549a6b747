/*
 * Turns a choice from a fixed list of zones into seconds east of UTC. The item texts are the only
 * table of offsets: BabelZoneOffset parses the number out of the chosen text, so the wording of an
 * item decides its value. GetTimeZoneOffset puts the choice of no shift in front of that.
 */
#include "positioning/gps_babel/babel_time_zone.h"

#include <cstdlib>

namespace tarvex {

const std::vector<std::string>& BabelTimeZoneItems() {
    // A zone added before "UTC +0" would move it away from index 15, which kBabelDefaultZone
    // holds.
    static const std::vector<std::string> items = {
        "UTC -11",     "UTC -10",   "UTC -9:30",  "UTC -9",    "UTC -8",     "UTC -7",
        "UTC -6",      "UTC -5",    "UTC -4:30",  "UTC -4",    "UTC -3:30",  "UTC -3",
        "UTC -2",      "UTC -2:30", "UTC -1",     "UTC +0",    "UTC +1",     "UTC +2",
        "UTC +3",      "UTC +3:30", "UTC +4",     "UTC +4:30", "UTC +5",     "UTC +5:30",
        "UTC +5:45",   "UTC +6",    "UTC +6:30",  "UTC +7",    "UTC +8",     "UTC +8:45",
        "UTC +9",      "UTC +9:30", "UTC +9:45",  "UTC +10",   "UTC +10:30", "UTC +11",
        "UTC +11:30",  "UTC +12",   "UTC +12:45", "UTC +13",   "UTC +13:45", "UTC +14",
        "Custom (sec)"};
    return items;
}

double BabelZoneOffset(int index, double customSeconds) {
    const auto& items = BabelTimeZoneItems();
    const int last = static_cast<int>(items.size()) - 1;
    if (index == last) return customSeconds;
    if (index < 0 || index > last) return 0.0;
    // Cuts off the four characters "UTC ", which each zone item must therefore begin with.
    const std::string text = items[static_cast<std::size_t>(index)].substr(4);
    const std::size_t colon = text.find(':');
    const long hours = std::strtol(text.c_str(), nullptr, 10);
    if (colon == std::string::npos) return hours * 3600.0;
    const long minutes = std::strtol(text.c_str() + colon + 1, nullptr, 10);
    // "-9:30" is nine and a half hours west: the minutes take the hours' sign.
    const bool west = text[0] == '-';
    // "-9:30" gives -32400 - 1800 = -34200, "+5:45" gives 18000 + 2700 = 20700.
    return hours * 3600.0 + (west ? -60.0 : 60.0) * static_cast<double>(minutes);
}

int GetTimeZoneOffset(bool shift, int index, double customSeconds, double& offset) {
    offset = 0.0;
    if (!shift) return 0;
    offset = BabelZoneOffset(index, customSeconds);
    return 1;
}

}  // namespace tarvex
