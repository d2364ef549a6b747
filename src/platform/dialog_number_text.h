// The number a user typed into a field, read whole: the one strict parse behind every number
// field of the program (the wx readers in gui/dialog_range.h wrap it, and core code that is
// handed a field's text uses it directly).
#pragma once

#include <optional>
#include <string_view>

namespace tarvex {

// The value when the text, blanks around it aside, is wholly one finite number written with
// "." as the decimal point whatever the locale ("12", "-0.5", "+3", "1e-3"); nothing for an
// empty text, trailing rubbish ("12abc", "1,5"), "nan", "inf" and values beyond a double
// ("1e999").
std::optional<double> ParseWholeNumber(std::string_view text);

}  // namespace tarvex
