/*
 * Judges from a dump's last two-digit year whether its dates look wrong, and words the warning
 * that names the setting to add.
 */
#include "instruments/dump/firmware_year_advice.h"

#include "platform/folders.h"

namespace tarvex {

bool FirmwareYearSuspect(int twoDigitYear, int dumpMinorFF) {
    return twoDigitYear >= 71 && twoDigitYear <= 95 && !dumpMinorFF;
}

std::string FirmwareYearAdvice() {
    const std::filesystem::path ini = IniPath();
    // Without an ini path the default file name is shown; otherwise the folder is left out.
    return "Attention! This binary file may exhibit 430 firmware bug:\nYear is 1995 or earlier in "
           "place of "
           "correct year\nYou may have to use key \"430_TIME_CORRECTION=429496729.07\"\n in " +
           (ini.empty() ? std::string(kIniFileName) : ini.filename().string()) + " file";
}

}  // namespace tarvex
