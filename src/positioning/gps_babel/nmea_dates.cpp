#include "positioning/gps_babel/nmea_dates.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/civil_calendar.h"

namespace tarvex {
namespace {

// The sentence type of "$ttXXX,..." (any talker, "$GPGGA", "$GNRMC"), empty for other lines.
std::string SentenceType(const std::string& line) {
    const std::size_t dollar = line.find('$');
    if (dollar == std::string::npos || line.size() < dollar + 7 || line[dollar + 6] != ',')
        return {};
    return line.substr(dollar + 3, 3);
}

// The fields after the sentence type, the checksum cut off the last.
std::vector<std::string> SentenceFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = line.find(',', line.find('$'));
    while (at != std::string::npos) {
        const std::size_t next = line.find(',', at + 1);
        std::string field =
            line.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        if (next == std::string::npos) field = field.substr(0, field.find('*'));
        fields.push_back(field);
        at = next;
    }
    return fields;
}

bool StartsWithDigit(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}

// The number of a field of digits (a year, a date); -1 for any other field.
int DigitsValue(const std::string& text) {
    if (text.empty() || text.size() > 6) return -1;
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// What the sentences of a log say about times, dates and fixes.
struct NmeaLogDates {
    bool readable = false;
    bool timed = false;      // a GGA or GLL sentence with its time
    bool rmc = false;        // any RMC sentence
    bool validRmc = false;   // an RMC sentence of a valid fix (status not V)
    bool zda = false;        // a ZDA sentence
    std::set<int> rmcYears;  // the two-digit years of the valid RMC sentences
    std::set<int> zdaYears;  // the years of the ZDA sentences
};

NmeaLogDates ReadNmeaLogDates(const std::string& path) {
    NmeaLogDates log;
    std::ifstream in(path, std::ios::binary);
    if (!in) return log;
    log.readable = true;
    std::string line;
    // not a record: a detector: the sentences' kinds tell whether the fixes are dated
    while (std::getline(in, line)) {
        const std::string type = SentenceType(line);
        if (type.empty()) continue;
        const std::vector<std::string> f = SentenceFields(line);
        if (type == "GGA" || type == "GLL") {
            // GLL writes latitude and longitude before its time.
            const std::size_t time = type == "GLL" ? 4 : 0;
            if (f.size() > time && StartsWithDigit(f[time])) log.timed = true;
        } else if (type == "RMC") {
            log.rmc = true;
            if (f.size() > 1 && f[1] == "V") continue;
            log.validRmc = true;
            // The date ddmmyy: its year is the last two digits.
            if (f.size() > 8 && f[8].size() == 6 && DigitsValue(f[8]) >= 0)
                log.rmcYears.insert(DigitsValue(f[8]) % 100);
        } else if (type == "ZDA") {
            log.zda = true;
            if (f.size() > 3 && DigitsValue(f[3]) >= 0) log.zdaYears.insert(DigitsValue(f[3]));
        }
    }
    return log;
}

}  // namespace

std::string NmeaTimesWithoutDateText(const std::string& path) {
    const NmeaLogDates log = ReadNmeaLogDates(path);
    if (!log.timed || log.rmc || log.zda) return {};
    return path +
           " holds GPS times but no date: its NMEA sentences (GGA, GLL) carry the time of day "
           "only.\nThe track needs sentences with a date, RMC or ZDA, in the log.";
}

std::string NmeaWithoutValidFixText(const std::string& path) {
    const NmeaLogDates log = ReadNmeaLogDates(path);
    if (!log.rmc || log.validRmc || log.zda) return {};
    return path +
           " holds no valid fix: every RMC sentence in it is flagged void (status V), so the "
           "converter takes neither its position nor its date.\nThe GPS had no fix while it "
           "logged: the track needs RMC sentences with status A.";
}

std::set<int> NmeaYearsReadInTheWrongCentury(const std::string& path) {
    const NmeaLogDates log = ReadNmeaLogDates(path);
    std::set<int> years;
    for (const int yy : log.rmcYears) {
        const int converter = 2000 + yy;
        if (FullYear(yy, year_pivot::kProgramTexts) != converter && !log.zdaYears.count(converter))
            years.insert(converter);
    }
    return years;
}

}  // namespace tarvex
