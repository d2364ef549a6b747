/*
 * Turns a typed bias or a chosen zone into an offset in seconds, and builds the texts that
 * describe them. BuildTimeZoneTable puts the computer's own zone in row 0 and the fixed zones
 * after it, so a zone's row is one more than its index in kZones; TimeOffsetSeconds takes that one
 * off again, while LastUsedText looks the row up in the table it is given. Nothing is kept between
 * calls: the computer's zone comes in as an argument each time.
 */
#include "positioning/gps_time/time_zones.h"

#include <cstdio>
#include <iterator>

#include "platform/c_locale.h"

namespace tarvex {
namespace {

// Hours are positive east of UTC and may be fractional; one fixed figure per zone means daylight
// saving plays no part.
struct FixedZone {
    const char* name;
    double hours;
};

// The order is the row numbering: inserting or moving an entry changes which zone an existing
// TimeBiasChoice::zone stands for.
constexpr FixedZone kZones[] = {
    {"(UTC-12:00) International Date Line West", -12.0},
    {"(UTC-11:00) Midway Island, Samoa", -11.0},
    {"(UTC-10:00) Hawaii", -10.0},
    {"(UTC-09:00) Alaska", -9.0},
    {"(UTC-08:00) Pacific Time (US and Canada)", -8.0},
    {"(UTC-07:00) Mountain Time (US and Canada)", -7.0},
    {"(UTC-07:00) Chihuahua, La Paz, Mazatlan", -7.0},
    {"(UTC-07:00) Arizona", -7.0},
    {"(UTC-06:00) Central Time (US and Canada)", -6.0},
    {"(UTC-06:00) Saskatchewan", -6.0},
    {"(UTC-06:00) Guadalajara, Mexico City, Monterrey", -6.0},
    {"(UTC-06:00) Central America", -6.0},
    {"(UTC-05:00) Eastern Time (US and Canada)", -5.0},
    {"(UTC-05:00) Indiana (East)", -5.0},
    {"(UTC-05:00) Bogota, Lima, Quito", -5.0},
    {"(UTC-04:00) Atlantic Time (Canada)", -4.0},
    {"(UTC-04:00) Caracas, La Paz", -4.0},
    {"(UTC-04:00) Santiago", -4.0},
    {"(UTC-03:30) Newfoundland and Labrador", -3.5},
    {"(UTC-03:00) Brasilia", -3.0},
    {"(UTC-03:00) Buenos Aires, Georgetown", -3.0},
    {"(UTC-03:00) Greenland", -3.0},
    {"(UTC-02:00) Mid-Atlantic", -2.0},
    {"(UTC-01:00) Azores", -1.0},
    {"(UTC-01:00) Cape Verde Islands", -1.0},
    {"(UTC) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", 0.0},
    {"(UTC) Casablanca, Monrovia", 0.0},
    {"(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague", 1.0},
    {"(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb", 1.0},
    {"(UTC+01:00) Brussels, Copenhagen, Madrid, Paris", 1.0},
    {"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", 1.0},
    {"(UTC+01:00) West Central Africa", 1.0},
    {"(UTC+02:00) Bucharest", 2.0},
    {"(UTC+02:00) Cairo", 2.0},
    {"(UTC+02:00) Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius", 2.0},
    {"(UTC+02:00) Athens, Istanbul, Minsk", 2.0},
    {"(UTC+02:00) Jerusalem", 2.0},
    {"(UTC+02:00) Harare, Pretoria", 2.0},
    {"(UTC+03:00) Moscow, St. Petersburg, Volgograd", 3.0},
    {"(UTC+03:00) Kuwait, Riyadh", 3.0},
    {"(UTC+03:00) Nairobi", 3.0},
    {"(UTC+03:00) Baghdad", 3.0},
    {"(UTC+03:30) Tehran", 3.5},
    {"(UTC+04:00) Abu Dhabi, Muscat", 4.0},
    {"(UTC+04:00) Baku, Tbilisi, Yerevan", 4.0},
    {"(UTC+04:30) Kabul", 4.5},
    {"(UTC+05:00) Ekaterinburg", 5.0},
    {"(UTC+05:00) Islamabad, Karachi, Tashkent", 5.0},
    {"(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", 5.5},
    {"(UTC+05:45) Kathmandu", 5.75},
    {"(UTC+06:00) Astana, Dhaka", 6.0},
    {"(UTC+06:00) Sri Jayawardenepura", 6.0},
    {"(UTC+06:00) Almaty, Novosibirsk", 6.0},
    {"(UTC+06:30) Yangon (Rangoon)", 6.5},
    {"(UTC+07:00) Bangkok, Hanoi, Jakarta", 7.0},
    {"(UTC+07:00) Krasnoyarsk", 7.0},
    {"(UTC+08:00) Beijing, Chongqing, Hong Kong SAR, Urumqi", 8.0},
    {"(UTC+08:00) Kuala Lumpur, Singapore", 8.0},
    {"(UTC+08:00) Taipei", 8.0},
    {"(UTC+08:00) Perth", 8.0},
    {"(UTC+08:00) Irkutsk, Ulaanbaatar", 8.0},
    {"(UTC+09:00) Seoul", 9.0},
    {"(UTC+09:00) Osaka, Sapporo, Tokyo", 9.0},
    {"(UTC+09:00) Yakutsk", 9.0},
    {"(UTC+09:30) Darwin", 9.5},
    {"(UTC+09:30) Adelaide", 9.5},
    {"(UTC+10:00) Canberra, Melbourne, Sydney", 10.0},
    {"(UTC+10:00) Brisbane", 10.0},
    {"(UTC+10:00) Hobart", 10.0},
    {"(UTC+10:00) Vladivostok", 10.0},
    {"(UTC+10:00) Guam, Port Moresby", 10.0},
    {"(UTC+11:00) Magadan, Solomon Islands, New Caledonia", 11.0},
    {"(UTC+12:00) Fiji Islands, Kamchatka, Marshall Islands", 12.0},
    {"(UTC+12:00) Auckland, Wellington", 12.0},
    {"(UTC+13:00) Nuku'alofa", 13.0},
};
// Row 0 has no entry here, hence 75 zones for 76 rows. TimeOffsetSeconds bounds its index by
// kTimeZoneRows alone, so a mismatch would let it read past the array.
static_assert(std::size(kZones) == kTimeZoneRows - 1);

// The format must take a string first and a double second, in that order. A result over 159
// characters is cut, still terminated, and %lg gives at most six significant digits without
// trailing zeros.
std::string Printf(const char* format, const char* text, double value) {
    CLocaleScope cLocale;
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, text, value);
    return buffer;
}

}  // namespace

std::string LocalZoneRowName(const LocalTimeZone& local) {
    switch (local.status) {
        case LocalTimeZone::kUnknown:
            return "Your current time zone (PC time) / UNKNOWN";
        case LocalTimeZone::kStandard:
        case LocalTimeZone::kDaylight:
            // Seconds become hours, so 19800 shows as "5.5 h". The joined string is a temporary
            // that lives until the call returns, which keeps its c_str() valid.
            return Printf("%s, %lg h", ("Your current PC time zone: " + local.name).c_str(),
                          static_cast<double>(local.utcOffsetSeconds) / 3600.0);
        case LocalTimeZone::kFailed:
            break;
    }
    return "Use  your current time zone (PC time)";
}

std::vector<TTimeZoneEntry> BuildTimeZoneTable(const LocalTimeZone& local) {
    std::vector<TTimeZoneEntry> table;
    table.reserve(kTimeZoneRows);
    // The 0.0 is only a placeholder; TimeOffsetSeconds takes row 0's offset from LocalTimeZone and
    // not from the table.
    table.push_back({LocalZoneRowName(local), 0.0});
    for (const FixedZone& z : kZones) table.push_back({z.name, z.hours});
    return table;
}

double SecondsPerBiasUnit(int unit) {
    switch (unit) {
        case kBiasMinutes:
            return 60.0;
        case kBiasHours:
            return 3600.0;
        case kBiasDays:
            return 86400.0;
        // Seconds land here, and so does a unit outside the enum, so the result is never zero and
        // BiasInUnit can divide by it.
        default:
            return 1.0;
    }
}

double TimeOffsetSeconds(const TimeBiasChoice& choice, const LocalTimeZone& local) {
    // Without utc the zone is ignored: a bias of 1.5 in hours gives 5400.
    if (!choice.utc) return choice.bias * SecondsPerBiasUnit(choice.unit);
    // An offset counts only when the status says standard or daylight time; with any other status
    // row 0 shifts by nothing.
    if (choice.zone == 0)
        return local.status == LocalTimeZone::kStandard || local.status == LocalTimeZone::kDaylight
                   ? static_cast<double>(local.utcOffsetSeconds)
                   : 0.0;
    // Row 1 reads kZones[0], -12 hours, and gives -43200; a row outside the table falls through to
    // no shift.
    if (choice.zone > 0 && choice.zone < kTimeZoneRows)
        return kZones[choice.zone - 1].hours * 3600.0;
    return 0.0;
}

double BiasInUnit(double offsetTenths, int unit) {
    // Tenths go to seconds first: 36000 tenths are 3600 s, which is 1 in hours.
    return offsetTenths / 10.0 / SecondsPerBiasUnit(unit);
}

std::string LastUsedText(const TimeBiasChoice& last, const std::vector<TTimeZoneEntry>& zones) {
    if (last.utc) {
        if (last.zone >= 0 && last.zone < static_cast<int>(zones.size()))
            return zones[static_cast<std::size_t>(last.zone)].m_strName;
        return "";
    }
    // Indexed by TimeBiasUnit, so the order must follow that enum. The leading %s is there because
    // Printf passes a text before the number; it is filled with an empty one.
    static const char* const kFormats[] = {"%s%lg sec", "%s%lg min", "%s%lg hours", "%s%lg days"};
    // An unknown unit is shown as seconds, matching how SecondsPerBiasUnit counts it.
    const int unit = last.unit >= 0 && last.unit < 4 ? last.unit : 0;
    return Printf(kFormats[unit], "", last.bias);
}

}  // namespace tarvex
