#include "positioning/gps_parsing/app_regex_patterns.h"

#include "platform/app_pcre.h"

namespace tarvex {

CRegExPatternSet& AppRegexPatterns() {
    // The binding is created first, so it outlives the set that frees patterns through it.
    static CRegExPatternSet patterns(AppPcre());
    return patterns;
}

}  // namespace tarvex
