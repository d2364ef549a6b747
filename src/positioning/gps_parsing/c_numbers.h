// Numbers in GPS text read the way the C library's atof and atoi read them (leading
// number, the rest ignored, 0 when there is none), always with "." as the decimal point.
#pragma once

#include <string>

namespace tarvex {

double CNumber(const std::string& text);
int CInteger(const std::string& text);  // held to the int range

}  // namespace tarvex
