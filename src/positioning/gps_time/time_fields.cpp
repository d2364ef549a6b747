#include "positioning/gps_time/time_fields.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/c_locale.h"
#include "platform/civil_calendar.h"
#include "platform/pcre_dyn_wrapper.h"
#include "platform/seconds_date_text.h"
#include "platform/token_numbers.h"

namespace tarvex {
namespace {

constexpr int kSlots = 10;  // substring pairs kept by a match
constexpr std::size_t kMaxGroupText = 99;

enum Field { kHour, kMinute, kSecond, kMonth, kDay, kYear };

struct Match {
    int ovector[kSlots * 3] = {};
    int count = 0;  // pairs set
};

bool Run(CPcreDynWrapper& pcre, const PcrePattern* code, const std::string& line, Match& m) {
    const int rc = pcre.Exec(code, nullptr, line.c_str(), static_cast<int>(line.size()), 0, 0,
                             m.ovector, kSlots * 3);
    if (rc < 0) return false;
    m.count = rc == 0 ? kSlots : rc;
    return true;
}

struct NamedGroup {
    int number;
    int field;
};

// The pattern's groups that carry one of the six names.
std::vector<NamedGroup> GroupsOf(CPcreDynWrapper& pcre, const PcrePattern* code,
                                 const TimeGroupNames& names) {
    int count = 0, entrySize = 0;
    const unsigned char* table = nullptr;
    std::vector<NamedGroup> groups;
    if (pcre.FullInfo(code, nullptr, pcre_info::kNameCount, &count) != 0 ||
        pcre.FullInfo(code, nullptr, pcre_info::kNameEntrySize, &entrySize) != 0 ||
        pcre.FullInfo(code, nullptr, pcre_info::kNameTable, &table) != 0 || !table)
        return groups;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = table + i * entrySize;
        const char* name = reinterpret_cast<const char*>(entry + 2);
        for (int f = 0; f < 6; ++f)
            if (std::strcmp(name, names.names[f]) == 0)
                groups.push_back({(entry[0] << 8) | entry[1], f});
    }
    return groups;
}

struct Values {
    long v[6] = {-1, -1, -1, -1, -1, -1};
    double second = -1;
    bool HasTime() const { return v[kHour] >= 0 || v[kMinute] >= 0 || second >= 0; }
    bool HasDate() const { return v[kMonth] > 0 || v[kDay] > 0 || v[kYear] > 0; }
};

// The year of a date text: a whole year keeps two digits only where the date reader gives
// it back (1951-2050); a two-digit year stays as the line wrote it.
long TextYear(long year) { return year >= 100 ? DateTextYear(year) : year; }

// The whole year of a field.
long WholeYear(long year) { return FullYear(year, year_pivot::kRewrittenFields); }

// Writes the texts from the values; the number produced.
int Texts(const Values& x, std::string& date, std::string& time, const char* defaultDate) {
    int produced = 0;
    char text[64];
    time.clear();
    date.clear();
    if (x.HasTime()) {
        std::snprintf(text, sizeof text, "%2.2d:%2.2d:%#06.3lf", static_cast<int>(x.v[kHour]),
                      static_cast<int>(x.v[kMinute]), x.second);
        time = text;
        ++produced;
    }
    if (x.HasDate()) {
        std::snprintf(text, sizeof text, "%2.2d/%2.2d/%2.2d", static_cast<int>(x.v[kMonth]),
                      static_cast<int>(x.v[kDay]), static_cast<int>(TextYear(x.v[kYear])));
        date = text;
        ++produced;
    } else if (defaultDate) {
        date = defaultDate;
        ++produced;
    }
    return produced;
}

// The seconds field's decimals in the matched line; -1 without a fraction.
int SecondDecimals(const std::string& line, const Match& m, const std::vector<NamedGroup>& groups) {
    for (const NamedGroup& g : groups) {
        if (g.field != kSecond || g.number >= m.count || m.ovector[2 * g.number] < 0) continue;
        const std::string text = line.substr(
            static_cast<std::size_t>(m.ovector[2 * g.number]),
            static_cast<std::size_t>(m.ovector[2 * g.number + 1] - m.ovector[2 * g.number]));
        const auto dot = text.find('.');
        if (dot != std::string::npos) return static_cast<int>(text.size() - dot - 1);
    }
    return -1;
}

// A time printed with fewer decimals than it holds could round up to "60.00": round it to
// the field's resolution first, carrying into the minute, hour and date.
void RoundToDecimals(Values& x, int decimals, const std::string& date, const std::string& time) {
    const double scale = std::pow(10.0, decimals);
    const double whole = DateTimeTextToSeconds(date.c_str(), time.c_str(), kDateOrderMonthDayYear);
    if (whole > 0) {
        char d[kDateTextSize], t[kTimeTextSize];
        SecondsToDateTimeText(std::round(whole * scale) / scale, d, t, kDateOrderMonthDayYear);
        std::sscanf(d, "%ld/%ld/%ld", &x.v[kMonth], &x.v[kDay], &x.v[kYear]);
        std::sscanf(t, "%ld:%ld:%lf", &x.v[kHour], &x.v[kMinute], &x.second);
        return;
    }
    x.second = std::round(x.second * scale) / scale;
    // A second rounded up to a whole minute carries into the minute, and that into the hour.
    const double carried = std::floor(x.second / 60.0);
    if (carried > 0 && std::isfinite(carried)) {
        x.second -= 60.0 * carried;
        const long minutes = x.v[kMinute] + static_cast<long>(carried);
        x.v[kMinute] = minutes % 60;
        x.v[kHour] += minutes / 60;
    }
}

// Reads one named group's text into `x`: empty when it holds its number, else why not. The
// second may have decimals, the other fields are whole numbers; a second so large that no
// clock shows it (its text would not even fit the time text) is out of range.
std::string ReadGroup(Field field, std::string_view text, Values& x) {
    static const char* const kNames[] = {"hour", "minute", "second", "month", "day", "year"};
    if (field == kSecond) {
        const std::optional<double> second = FileNumber(text);
        if (!second) return NotNumberReason(kNames[field], text);
        if (std::fabs(*second) >= 1e6)
            return std::string("its second ") + std::string(text) + " is out of range";
        x.second = *second;
        return {};
    }
    const std::optional<int> value = FileInteger(text);
    if (!value) return NotNumberReason(kNames[field], text);
    x.v[field] = *value;
    return {};
}

void Overwrite(std::string& line, int start, int width, const char* text) {
    for (int i = 0; i < width && text[i]; ++i) line[static_cast<std::size_t>(start + i)] = text[i];
}

}  // namespace

int ExtractTimeFields(CPcreDynWrapper& pcre, const std::string& line, const PcrePattern* code,
                      std::string& date, std::string& time, const TimeGroupNames& names,
                      const char* defaultDate, std::string* fault) {
    CLocaleScope cLocale;
    Match m;
    if (!Run(pcre, code, line, m)) return -1;
    Values x;
    for (const NamedGroup& g : GroupsOf(pcre, code, names)) {
        const char* text = nullptr;
        const int length = pcre.GetNamedSubstring(code, line.c_str(), m.ovector, m.count,
                                                  names.names[g.field], &text);
        if (length < 0 || !text) continue;  // a group that took no part in the match
        std::string value(text,
                          std::min<std::size_t>(static_cast<std::size_t>(length), kMaxGroupText));
        pcre.FreeSubstring(text);
        if (std::string why = ReadGroup(static_cast<Field>(g.field), value, x); !why.empty()) {
            if (fault) *fault = std::move(why);
            return kFieldNotANumber;
        }
    }
    return Texts(x, date, time, defaultDate);
}

int RewriteTimeFields(CPcreDynWrapper& pcre, std::string& line, const PcrePattern* code,
                      std::string& date, std::string& time, const TimeGroupNames& names,
                      const char* defaultDate) {
    CLocaleScope cLocale;
    Values x;
    std::sscanf(date.c_str(), "%ld/%ld/%ld", &x.v[kMonth], &x.v[kDay], &x.v[kYear]);
    std::sscanf(time.c_str(), "%ld:%ld:%lf", &x.v[kHour], &x.v[kMinute], &x.second);
    Match m;
    if (!Run(pcre, code, line, m)) return -1;
    const std::vector<NamedGroup> groups = GroupsOf(pcre, code, names);
    const int decimals = SecondDecimals(line, m, groups);
    if (decimals >= 0 && decimals < 3) RoundToDecimals(x, decimals, date, time);
    char format[32], text[128];
    for (const NamedGroup& g : groups) {
        if (g.number >= m.count || m.ovector[2 * g.number] < 0) continue;
        const int start = m.ovector[2 * g.number];
        const int width = m.ovector[2 * g.number + 1] - start;
        if (width <= 0 || width > 60) continue;
        const std::string old =
            line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(width));
        if (g.field == kSecond && old.find('.') != std::string::npos) {
            const int places = static_cast<int>(old.size() - old.find('.') - 1);
            std::snprintf(format, sizeof format, "%%0%d.%dlf", width, places);
            std::snprintf(text, sizeof text, format, x.second);
        } else {
            long value = g.field == kSecond ? static_cast<long>(x.second) : x.v[g.field];
            if (g.field == kYear) value = width == 4 ? WholeYear(value) : WholeYear(value) % 100;
            std::snprintf(format, sizeof format, "%%%d.%dd", width, width);
            std::snprintf(text, sizeof text, format, static_cast<int>(value));
        }
        Overwrite(line, start, width, text);
    }
    return Texts(x, date, time, defaultDate);
}

}  // namespace tarvex
