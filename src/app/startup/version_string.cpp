/*
 * Supplies the build's version text and splits such a text at white space into version, beta mark
 * and build date.
 */
#include "app/startup/version_string.h"

#include <sstream>

#include "platform/seconds_date_text.h"

namespace tarvex {

const char* BuildVersionText() {
#ifdef TARVEX_VERSION_TEXT
    return TARVEX_VERSION_TEXT;
#else
    return "Version 0.0 01/01/2000";
#endif
}

void ParseVersionString(const std::string& text, ProgramIdentity& program) {
    std::istringstream words(text);
    std::string first, version, date;
    words >> first >> version >> date;
    program.m_strVersion = version;
    // A "b" anywhere in the version marks a beta: "1.2b" gives 1, "1.2" gives 0.
    program.m_bBetaBuild = version.find('b') != std::string::npos ? 1 : 0;
    program.m_dBuildDate = DateTimeTextToSeconds(date.c_str(), "00:00:00", 1);
}

}  // namespace tarvex
