/*
 * Maps a control index to its fixed help text. The texts are string literals, so the returned
 * pointer stays valid for the whole run and must not be freed or written to.
 */
#include "positioning/time_zone_tooltips.h"

namespace tarvex {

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
        // A caller has to test for null before using the result as text.
        default:
            return nullptr;
    }
}

}  // namespace tarvex
