// The number a user typed into a field, read whole: the one strict parse behind every number
// field of the program (the wx readers in gui/dialog_range.h wrap it, and core code that is
// handed a field's text uses it directly).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvex {

// The value when the text, blanks around it aside, is wholly one finite number written with
// "." as the decimal point whatever the locale ("12", "-0.5", "+3", "1e-3"); nothing for an
// empty text, trailing rubbish ("12abc", "1,5"), "nan", "inf" and values beyond a double
// ("1e999").
std::optional<double> ParseWholeNumber(std::string_view text);

// A number as a user would type it, for the limits a message names: the shortest text that
// ParseWholeNumber reads back as the same value, plain ("10737418", "0.5") unless the number
// is very large or very small, then with an exponent ("1e37", "1.5e-38"); never the rounded
// "1.07374e+07" that names a limit the field does not hold.
std::string TypedNumberText(double value);

}  // namespace tarvex
