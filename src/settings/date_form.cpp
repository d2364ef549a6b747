/*
 * Passes both directions of the date conversion to the platform routines with one shared
 * month/day/year order, so that they agree.
 */
#include "settings/date_form.h"

#include "platform/seconds_date_text.h"

namespace tarvex::ini {

double ReadDateText(std::string_view text) {
    return DateTimeTextToSeconds(std::string(text).c_str(), "00:00:00.000", kDateOrderMonthDayYear);
}

std::string WriteDateText(double seconds) {
    char date[kDateTextSize] = "";
    SecondsToDateTimeText(seconds, date, nullptr, kDateOrderMonthDayYear);
    return date;
}

}  // namespace tarvex::ini
