// The date form of the settings file: a month/day/year text of a count of seconds since
// 1980, with the time of day left out.
#pragma once

#include <string>
#include <string_view>

namespace tarvex::ini {

// The seconds of a "mm/dd/yy" text at 00:00:00; 0.0 for a text that is not a date.
double ReadDateText(std::string_view text);
// "mm/dd/yy" ("mm/dd/yyyy" from 2051 on); an empty text for 0 (no date).
std::string WriteDateText(double seconds);

}  // namespace tarvex::ini
