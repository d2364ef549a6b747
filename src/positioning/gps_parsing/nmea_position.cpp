#include "positioning/gps_parsing/nmea_position.h"

#include <algorithm>
#include <cmath>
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
std::vector<std::string_view> CommaFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

bool IsSouthOrWest(std::string_view field, char letter) {
    return !field.empty() && (field[0] == letter || field[0] == letter + ('a' - 'A'));
}

// A latitude or longitude field that is not a number is no coordinate (never 0, the point
// off the coast of Africa).
std::optional<double> CoordinateValue(std::string_view field) {
    if (field.size() > kCoordinateTextMax) return std::nullopt;
    return FileNumber(field);
}

// A field a receiver may leave empty (the time, the dilution, the height): empty gives 0;
// text that is not a number gives none.
std::optional<double> OptionalValue(std::string_view field) {
    if (field.empty()) return 0.0;
    return FileNumber(field);
}

GgaReading Damage(std::string reason) { return GgaReading::Damaged{std::move(reason)}; }

std::string ChecksumFault(std::string_view text) {
    if (ValidateNmeaSentence(text)) return {};
    return JudgeNmeaChecksum(text) == NmeaChecksumVerdict::kWrong
               ? "its checksum does not match the sentence"
               : "it holds bytes that no sentence holds";
}

}  // namespace

double NmeaToDegrees100(double x) { return (x - std::trunc(x / 100.0) * 40.0) / 0.6; }

int NmeaToTenMillionths(double nmea) {
    const double magnitude = std::trunc(NmeaToDegrees100(std::fabs(nmea)) * 100000.0);
    return TruncToInt(nmea < 0 ? -magnitude : magnitude);
}

GgaReading ReadGgaSentence(std::string_view text, QualityZero zero) {
    const bool gga = NotGgaSentence(text) == 0;
    const std::size_t ggkAt = gga ? std::string_view::npos : text.find("GGK");
    if (!gga && ggkAt == std::string_view::npos) return GgaReading::NoFix{};
    if (std::string fault = ChecksumFault(text); !fault.empty()) return Damage(std::move(fault));

    // GGA: time, latitude, N/S, longitude, E/W, quality, satellites, dilution, altitude after
    // "$ttGGA". GGK (counted from "GGK"): time, date, latitude, ..., quality, satellites,
    // dilution, "EHT" and the height. The checksum ("*hh") and what a logger writes after it
    // (its own time stamp) are no field.
    const std::string_view sentence = text.substr(0, text.find('*', 1));
    const std::vector<std::string_view> fields =
        CommaFields(gga ? sentence : sentence.substr(std::min(ggkAt, sentence.size())));
    const std::size_t lat = gga ? 2 : 3;
    const std::size_t quality = lat + 4;
    if (fields.size() <= quality) return Damage("it is cut short before its fix quality");
    if (!OptionalValue(fields[1])) return Damage(NotNumberReason("time", fields[1]));
    if (!gga && !OptionalValue(fields[2])) return Damage(NotNumberReason("date", fields[2]));

    // A receiver without a fix yet writes its sentences with the quality 0 or empty and the
    // position fields empty: that is no fix, not damage. A sentence that says it has a fix
    // without its position is damaged.
    const std::optional<double> fixQuality = FileNumber(fields[quality]);
    if (!fields[quality].empty() && !fixQuality)
        return Damage(NotNumberReason("fix quality", fields[quality]));
    const bool saysFix = fixQuality && *fixQuality != 0;
    if (!saysFix && (fields[lat].empty() || fields[lat + 2].empty())) return GgaReading::NoFix{};
    TGgaFields f;
    const std::optional<double> latitude = CoordinateValue(fields[lat]);
    if (!latitude) return Damage(NotNumberReason("latitude", fields[lat]));
    const std::optional<double> longitude = CoordinateValue(fields[lat + 2]);
    if (!longitude) return Damage(NotNumberReason("longitude", fields[lat + 2]));
    f.latitude = IsSouthOrWest(fields[lat + 1], 'S') ? -*latitude : *latitude;
    f.longitude = IsSouthOrWest(fields[lat + 3], 'W') ? -*longitude : *longitude;
    if (!fixQuality) return GgaReading::NoFix{};  // a position without its quality
    f.quality = *fixQuality;
    const std::string_view none;
    const std::string_view dop = quality + 2 < fields.size() ? fields[quality + 2] : none;
    const std::string_view height = quality + 3 < fields.size() ? fields[quality + 3] : none;
    const std::optional<double> dilution = OptionalValue(dop);
    if (!dilution) return Damage(NotNumberReason("dilution", dop));
    // GGK writes its height behind a three-letter prefix ("EHT").
    const std::optional<double> metres =
        OptionalValue(height.substr(std::min<std::size_t>(height.size(), gga ? 0 : 3)));
    if (!metres) return Damage(NotNumberReason("height", height));
    f.dop = *dilution;
    f.height = *metres;

    // A GGA sentence without a hemisphere letter anywhere gives no fix.
    if (gga && text.find_first_of("EWNS") == std::string_view::npos) return GgaReading::NoFix{};
    const bool acceptZero = AppPositioningSettings().m_bAcceptInvalidGps &&
                            (!gga || zero == QualityZero::kAsOptionsSay);
    if (f.quality == 0 && !acceptZero) return GgaReading::NoFix{};
    return f;
}

}  // namespace tarvex
