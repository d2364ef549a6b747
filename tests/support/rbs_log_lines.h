// Lines of made-up RBS logs (magnetometer lines and checksummed GPS fixes) and the program's
// pattern set loaded from the shipped pattern file, which the RBS reader matches them with.
#pragma once

#include <string>

namespace tarvex::test {

// "48123.456,1234,<status>,<date>,<time>" and a line end.
std::string RbsMagLine(double field, int signal, int status, const std::string& date,
                       const std::string& time);
// A GGK fix with its checksum: time hhmmss.ss, date mmddyy, position in degrees.
std::string RbsGpsLine(const std::string& hhmmss, const std::string& mmddyy, double latitude,
                       double longitude);

// Loads PCRE2 and the shipped patterns into the program's pattern set; false when PCRE2 is
// not installed. The set is emptied again by the destructor.
class ShippedRbsPatterns {
public:
    ShippedRbsPatterns();
    ~ShippedRbsPatterns();
    bool loaded() const { return m_loaded; }

private:
    bool m_loaded = false;
};

}  // namespace tarvex::test
