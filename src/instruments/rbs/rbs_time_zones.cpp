#include "instruments/rbs/rbs_time_zones.h"

#include <cstdio>
#include <ctime>

namespace tarvex {
namespace {

constexpr struct {
    const char* name;
    double offset;
} kFixedZones[] = {
    {"(UTC-12:00) International Date Line West", -12},
    {"(UTC-11:00) Midway Island, Samoa", -11},
    {"(UTC-10:00) Hawaii", -10},
    {"(UTC-09:00) Alaska", -9},
    {"(UTC-08:00) Pacific Time (US and Canada)", -8},
    {"(UTC-07:00) Mountain Time (US and Canada)", -7},
    {"(UTC-07:00) Chihuahua, La Paz, Mazatlan", -7},
    {"(UTC-07:00) Arizona", -7},
    {"(UTC-06:00) Central Time (US and Canada)", -6},
    {"(UTC-06:00) Saskatchewan", -6},
    {"(UTC-06:00) Guadalajara, Mexico City, Monterrey", -6},
    {"(UTC-06:00) Central America", -6},
    {"(UTC-05:00) Eastern Time (US and Canada)", -5},
    {"(UTC-05:00) Indiana (East)", -5},
    {"(UTC-05:00) Bogota, Lima, Quito", -5},
    {"(UTC-04:00) Atlantic Time (Canada)", -4},
    {"(UTC-04:00) Caracas, La Paz", -4},
    {"(UTC-04:00) Santiago", -4},
    {"(UTC-03:30) Newfoundland and Labrador", -3.5},
    {"(UTC-03:00) Brasilia", -3},
    {"(UTC-03:00) Buenos Aires, Georgetown", -3},
    {"(UTC-03:00) Greenland", -3},
    {"(UTC-02:00) Mid-Atlantic", -2},
    {"(UTC-01:00) Azores", -1},
    {"(UTC-01:00) Cape Verde Islands", -1},
    {"(UTC) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London", 0},
    {"(UTC) Casablanca, Monrovia", 0},
    {"(UTC+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague", 1},
    {"(UTC+01:00) Sarajevo, Skopje, Warsaw, Zagreb", 1},
    {"(UTC+01:00) Brussels, Copenhagen, Madrid, Paris", 1},
    {"(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", 1},
    {"(UTC+01:00) West Central Africa", 1},
    {"(UTC+02:00) Bucharest", 2},
    {"(UTC+02:00) Cairo", 2},
    {"(UTC+02:00) Helsinki, Kiev, Riga, Sofia, Tallinn, Vilnius", 2},
    {"(UTC+02:00) Athens, Istanbul, Minsk", 2},
    {"(UTC+02:00) Jerusalem", 2},
    {"(UTC+02:00) Harare, Pretoria", 2},
    {"(UTC+03:00) Moscow, St. Petersburg, Volgograd", 3},
    {"(UTC+03:00) Kuwait, Riyadh", 3},
    {"(UTC+03:00) Nairobi", 3},
    {"(UTC+03:00) Baghdad", 3},
    {"(UTC+03:30) Tehran", 3.5},
    {"(UTC+04:00) Abu Dhabi, Muscat", 4},
    {"(UTC+04:00) Baku, Tbilisi, Yerevan", 4},
    {"(UTC+04:30) Kabul", 4.5},
    {"(UTC+05:00) Ekaterinburg", 5},
    {"(UTC+05:00) Islamabad, Karachi, Tashkent", 5},
    {"(UTC+05:30) Chennai, Kolkata, Mumbai, New Delhi", 5.5},
    {"(UTC+05:45) Kathmandu", 5.75},
    {"(UTC+06:00) Astana, Dhaka", 6},
    {"(UTC+06:00) Sri Jayawardenepura", 6},
    {"(UTC+06:00) Almaty, Novosibirsk", 6},
    {"(UTC+06:30) Yangon (Rangoon)", 6.5},
    {"(UTC+07:00) Bangkok, Hanoi, Jakarta", 7},
    {"(UTC+07:00) Krasnoyarsk", 7},
    {"(UTC+08:00) Beijing, Chongqing, Hong Kong SAR, Urumqi", 8},
    {"(UTC+08:00) Kuala Lumpur, Singapore", 8},
    {"(UTC+08:00) Taipei", 8},
    {"(UTC+08:00) Perth", 8},
    {"(UTC+08:00) Irkutsk, Ulaanbaatar", 8},
    {"(UTC+09:00) Seoul", 9},
    {"(UTC+09:00) Osaka, Sapporo, Tokyo", 9},
    {"(UTC+09:00) Yakutsk", 9},
    {"(UTC+09:30) Darwin", 9.5},
    {"(UTC+09:30) Adelaide", 9.5},
    {"(UTC+10:00) Canberra, Melbourne, Sydney", 10},
    {"(UTC+10:00) Brisbane", 10},
    {"(UTC+10:00) Hobart", 10},
    {"(UTC+10:00) Vladivostok", 10},
    {"(UTC+10:00) Guam, Port Moresby", 10},
    {"(UTC+11:00) Magadan, Solomon Islands, New Caledonia", 11},
    {"(UTC+12:00) Fiji Islands, Kamchatka, Marshall Islands", 12},
    {"(UTC+12:00) Auckland, Wellington", 12},
    {"(UTC+13:00) Nuku'alofa", 13},
};
static_assert(std::size(kFixedZones) == kRbsTimeZoneRows - 1);

// The system's zone now: its name (the daylight name while daylight time is in force) and
// its offset from UTC in seconds; false when the system cannot tell.
bool SystemZoneNow(std::string& name, long& offsetSeconds) {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local) || !local.tm_zone || !*local.tm_zone) return false;
    name = local.tm_zone;
    offsetSeconds = local.tm_gmtoff;
    return true;
}

}  // namespace

TTimeZoneEntry SystemTimeZoneEntry() {
    std::string name;
    long offset = 0;
    if (!SystemZoneNow(name, offset)) return {"Your current time zone (PC time) / UNKNOWN", 0};
    const double hours = offset / 3600.0;
    char text[160];
    std::snprintf(text, sizeof text, "%s, %lg h", name.c_str(), hours);
    return {std::string("Your current PC time zone: ") + text, hours};
}

std::vector<TTimeZoneEntry> RbsTimeZones() {
    std::vector<TTimeZoneEntry> zones;
    zones.reserve(kRbsTimeZoneRows);
    zones.push_back(SystemTimeZoneEntry());
    for (const auto& zone : kFixedZones) zones.push_back({zone.name, zone.offset});
    return zones;
}

double RbsTimeShiftSeconds(int zoneRow) {
    if (zoneRow <= 0 || zoneRow >= kRbsTimeZoneRows) {
        std::string name;
        long offset = 0;
        return SystemZoneNow(name, offset) ? static_cast<double>(offset) : 0.0;
    }
    return kFixedZones[zoneRow - 1].offset * 3600.0;
}

}  // namespace tarvex
