// The program's one parsing-pattern set, over the program's regular-expression binding.
#pragma once

#include "positioning/gps_parsing/regex_pattern_set.h"

namespace tarvex {

CRegExPatternSet& AppRegexPatterns();

}  // namespace tarvex
