#include "positioning/gps_interpolation/gps_fix.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/token_numbers.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_gga_filter.h"
#include "positioning/gps_parsing/parse_gps_line.h"

namespace tarvex {
namespace {

// "dddmm.mmm" (degrees run together with decimal minutes) as degrees; none when the field is
// not such a number.
std::optional<double> DegreesMinutes(const std::string& field) {
    std::size_t point = field.find('.');
    if (point == std::string::npos) point = field.size();
    const std::size_t split = point >= 2 ? point - 2 : 0;
    const std::optional<double> degrees =
        split > 0 ? FileInteger(std::string_view(field).substr(0, split)) : 0;
    const std::optional<double> minutes = FileNumber(std::string_view(field).substr(split));
    if (!degrees || !minutes || *degrees < 0 || *minutes < 0) return std::nullopt;
    return *degrees + *minutes / 60.0;
}

int ParseByRegex(const char* line, double& longitude, double& latitude, int& quality,
                 double& height) {
    TGpsFix fix;
    if (!ParseGpsLine(
            std::string_view(line), fix,
            TGpsFix::kLongitude | TGpsFix::kLatitude | TGpsFix::kAltitude | TGpsFix::kQuality))
        return 0;
    longitude = fix.longitude / 100.0;
    latitude = fix.latitude / 100.0;
    height = fix.altitude;
    quality = static_cast<int>(fix.quality);
    return 1;
}

}  // namespace

namespace {

// The fields of a GGA or GGK sentence by comma position: whether it holds a fix, and when it
// does not, why (`fault`, left empty when the line is no such sentence or reports no fix).
bool ReadSentence(const char* line, double& longitude, double& latitude, int& quality,
                  int& satellites, double& height, std::string& fault) {
    const auto refuse = [&](std::string why) {
        fault = std::move(why);
        return false;
    };
    if (NotGgaOrGgkSentence(line)) return false;
    if (!PassesNmeaChecksum(line)) return refuse("its checksum does not match the sentence");

    // Fields by comma position: GGA has 2 latitude, 3 N/S, 4 longitude, 5 E/W, 6 quality,
    // 7 satellites, 8 (dilution, skipped), 9 height. GGK has a date before the latitude and
    // writes its height as "EHT<metres>".
    std::vector<std::string> fields;
    const char* p = line;
    for (const char* comma; (comma = std::strchr(p, ',')) != nullptr; p = comma + 1)
        fields.emplace_back(p, std::size_t(comma - p));
    fields.emplace_back(p);
    std::size_t at = 2;
    for (std::size_t i = 0; i < fields.size() && i < 2; ++i)
        if (fields[i].find("GGK") != std::string::npos) at = i + 3;
    const auto field = [&](std::size_t k) -> const std::string* {
        return at + k < fields.size() ? &fields[at + k] : nullptr;
    };
    if (!field(3)) return refuse("it is cut short before its position ends");
    // A receiver without a fix yet logs its sentences with the position fields empty: that is
    // no fix, not damage, and is passed over as such.
    if (field(0)->empty() || field(2)->empty()) return false;
    const std::optional<double> latitudeField = DegreesMinutes(*field(0));
    const std::optional<double> longitudeField = DegreesMinutes(*field(2));
    if (!latitudeField || !longitudeField) return refuse("its position is not a number");
    latitude = *latitudeField;
    if (!field(1)->empty() && (*field(1))[0] == 'S') latitude = -latitude;
    longitude = *longitudeField;
    if (!field(3)->empty() && (*field(3))[0] == 'W') longitude = -longitude;
    // The fields after the position may be left empty by a receiver; one that holds text
    // that is not a number is damage, never 0 or its leading digits.
    const auto whole = [&](std::size_t k, const char* name, int& into) {
        if (!field(k) || field(k)->empty()) return true;
        const std::optional<int> value = FileInteger(*field(k));
        if (!value) fault = NotNumberReason(name, *field(k));
        into = value.value_or(into);
        return value.has_value();
    };
    if (!whole(4, "fix quality", quality) || !whole(5, "satellite count", satellites)) return false;
    if (const std::string* h = field(7)) {
        const std::size_t digits = h->rfind("EHT", 0) == 0 ? 3 : 0;
        const std::string_view metres = std::string_view(*h).substr(std::min(digits, h->size()));
        const std::optional<double> value = metres.empty() ? 0.0 : FileNumber(metres);
        if (!value) return refuse(NotNumberReason("height", *h));
        height = *value;
    }
    return true;
}

}  // namespace

int ParseGpsFix(const char* line, double& longitude, double& latitude, int& quality,
                int& satellites, double& height, std::string& fault) {
    quality = 1;
    satellites = 0;
    fault.clear();
    if (IsRegexGpsParsingOn()) return ParseByRegex(line, longitude, latitude, quality, height);
    return ReadSentence(line, longitude, latitude, quality, satellites, height, fault) ? 1 : 0;
}

}  // namespace tarvex
