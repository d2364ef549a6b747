#include "positioning/gps_parsing/nmea_position.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "model/numeric/trunc_to_int.h"
#include "platform/token_numbers.h"
#include "positioning/gps_parsing/nmea_checksum.h"
#include "positioning/gps_parsing/nmea_gga_filter.h"
#include "settings/positioning_settings.h"

namespace tarvex {
namespace {

// The longest latitude or longitude text taken from a sentence.
constexpr std::size_t kCoordinateTextMax = 31;

// The comma-separated fields of text, the first one being what stands before the first
// comma. Empty fields stay.
std::vector<std::string> CommaFields(const char* text) {
    std::vector<std::string> fields;
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            fields.emplace_back(start, static_cast<std::size_t>(p - start));
            if (*p == '\0') break;
            start = p + 1;
        }
    }
    return fields;
}

const std::string& FieldAt(const std::vector<std::string>& fields, std::size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

bool IsSouthOrWest(const std::string& field, char letter) {
    return !field.empty() && (field[0] == letter || field[0] == letter + ('a' - 'A'));
}

// A latitude or longitude field that is empty or not a number is no coordinate (never 0,
// the point off the coast of Africa).
std::optional<double> CoordinateValue(const std::string& field) {
    if (field.size() > kCoordinateTextMax) return std::nullopt;
    return FileNumber(field);
}

// A field a receiver may leave empty (the dilution, the height): empty gives 0 as it always
// has; text that is not a number gives none, and the sentence is no fix.
std::optional<double> OptionalValue(const std::string& field) {
    if (field.empty()) return 0.0;
    return FileNumber(field);
}

// trunc(NmeaToDegrees100(|v|) x 100000), with the sign of v. A corrupt sentence's 450
// degrees stops at the int's end.
int ToTenMillionths(double v) {
    const double magnitude = std::trunc(NmeaToDegrees100(std::fabs(v)) * 100000.0);
    return TruncToInt(v < 0 ? -magnitude : magnitude);
}

}  // namespace

double NmeaToDegrees100(double x) { return (x - std::trunc(x / 100.0) * 40.0) / 0.6; }

int ParseGgaFields(char* text, int length, TGgaFields* out) {
    if (length < 0) return 0;
    text[length] = '\0';
    if (!ValidateNmeaSentence(text)) return 0;

    std::vector<std::string> fields;
    std::size_t first;  // index of the time field
    int heightSkip;     // characters before the height number
    if (NotGgaSentence(text) == 0) {
        if (!std::strpbrk(text, "EWNS")) return 0;
        fields = CommaFields(text);
        first = 1;
        heightSkip = 0;
    } else if (const char* ggk = std::strstr(text, "GGK")) {
        fields = CommaFields(ggk);
        first = 1;
        heightSkip = 3;
    } else {
        return 0;
    }
    const bool ggk = heightSkip == 3;
    // GGK carries a date between the time and the latitude.
    const std::size_t lat = first + (ggk ? 2 : 1);
    TGgaFields f;
    const std::optional<double> latitude = CoordinateValue(FieldAt(fields, lat));
    const std::optional<double> longitude = CoordinateValue(FieldAt(fields, lat + 2));
    if (!latitude || !longitude) return 0;
    f.latitude = *latitude;
    if (IsSouthOrWest(FieldAt(fields, lat + 1), 'S')) f.latitude = -f.latitude;
    f.longitude = *longitude;
    if (IsSouthOrWest(FieldAt(fields, lat + 3), 'W')) f.longitude = -f.longitude;
    const std::size_t quality = lat + 4;
    const std::optional<double> fixQuality = FileNumber(FieldAt(fields, quality));
    if (!fixQuality) return 0;
    f.quality = *fixQuality;
    if (f.quality == 0 && !AppPositioningSettings().m_bAcceptInvalidGps) return 0;
    const std::optional<double> dop = OptionalValue(FieldAt(fields, quality + 2));
    const std::string& height = FieldAt(fields, quality + 3);
    const std::optional<double> metres =
        OptionalValue(height.substr(std::min(height.size(), std::size_t(heightSkip))));
    if (!dop || !metres) return 0;
    f.dop = *dop;
    f.height = *metres;
    *out = f;
    return 1;
}

int ParseNmeaPosition(const char* text, int* x, int* y, double* height) {
    if (std::strstr(text, "GGK")) {
        std::string copy(text);
        TGgaFields f;
        if (!ParseGgaFields(copy.data(), static_cast<int>(copy.size()), &f)) return 0;
        *x = ToTenMillionths(f.longitude);
        *y = ToTenMillionths(f.latitude);
        return 1;
    }
    if (!std::strpbrk(text, "EWNS")) return 0;
    const char* comma = std::strchr(text, ',');
    if (!comma) return 0;
    // Field 1 is the one after the first comma.
    std::vector<std::string> fields = CommaFields(comma);
    const std::optional<double> latitudeField = CoordinateValue(FieldAt(fields, 2));
    const std::optional<double> longitudeField = CoordinateValue(FieldAt(fields, 4));
    if (!latitudeField || !longitudeField) return 0;
    double latitude = *latitudeField;
    if (IsSouthOrWest(FieldAt(fields, 3), 'S')) latitude = -latitude;
    double longitude = *longitudeField;
    if (IsSouthOrWest(FieldAt(fields, 5), 'W')) longitude = -longitude;
    const std::optional<int> quality = FileInteger(FieldAt(fields, 6));
    if (!quality || *quality == 0) return 0;
    const std::optional<double> dop = OptionalValue(FieldAt(fields, 8));
    const std::optional<double> altitude = OptionalValue(FieldAt(fields, 9));
    if (!dop || !altitude) return 0;
    if (height && !FieldAt(fields, 9).empty()) *height = *altitude;
    *x = TruncToInt(NmeaToDegrees100(longitude) * 100000.0);
    *y = TruncToInt(NmeaToDegrees100(latitude) * 100000.0);
    return 1;
}

}  // namespace tarvex
