/*
 * Takes one moment from the clock, converts it to local time and reads zone, offset and daylight
 * flag from that single result.
 */
#include "platform/local_time_zone.h"

namespace tarvex {

LocalTimeZone CurrentLocalTimeZone(const LocalTimeZoneSource& source) {
    const std::time_t now = source.now ? source.now() : std::time(nullptr);
    std::tm local{};
    // localtime_r need not read TZ itself, so tzset comes first.
    const bool ok = source.toLocalTime ? source.toLocalTime(now, local)
                                       : (tzset(), localtime_r(&now, &local) != nullptr);
    LocalTimeZone zone;
    if (!ok) return zone;
    if (!local.tm_zone || !*local.tm_zone) {
        zone.status = LocalTimeZone::kUnknown;
        return zone;
    }
    zone.status = local.tm_isdst > 0 ? LocalTimeZone::kDaylight : LocalTimeZone::kStandard;
    zone.name = local.tm_zone;
    zone.utcOffsetSeconds = local.tm_gmtoff;
    return zone;
}

}  // namespace tarvex
