// NMEA positions in instrument data (serial texts of T-430 files and dumps, logger files,
// profiler GPS files): the degrees-and-minutes notation, the fields of GGA and $PTNL,GGK
// sentences, and integer positions in 1e-7 degree, the unit of geographic positions in a
// document. Importers use these when GPS parsing by patterns is off.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tarvex {

// What a GGA or GGK sentence gives.
struct TGgaFields {
    double latitude = 0;   // NMEA ddmm.mmmm, negative for south
    double longitude = 0;  // NMEA dddmm.mmmm, negative for west
    double quality = 0;    // GPS quality indicator
    double dop = 0;        // GGA: HDOP; GGK: DOP
    double height = 0;     // GGA: altitude; GGK: the field after the DOP without its prefix
};

// What reading a line as a GGA or GGK sentence gives, one of three: a fix; no fix (a line of
// another kind, or a sentence a receiver writes while it has no fix: quality 0, empty
// fields); or a damaged sentence with why (cut short, a failed checksum, a field that is not
// a number). Its only way out is Match, which asks the reader what to do with each, so a
// damaged sentence is never passed over as one without a fix.
class [[nodiscard]] GgaReading {
public:
    struct NoFix {};
    struct Damaged {
        std::string reason;
    };

    GgaReading(TGgaFields fix) : m_answer(fix) {}                  // NOLINT: a fix is a reading
    GgaReading(NoFix none) : m_answer(none) {}                     // NOLINT: so is no fix
    GgaReading(Damaged damaged) : m_answer(std::move(damaged)) {}  // NOLINT: and damage

    // onFix(const TGgaFields&), onNoFix() or onDamaged(const std::string& reason), by what
    // the sentence gave; returns what the one called returns.
    template <typename OnFix, typename OnNoFix, typename OnDamaged>
    auto Match(OnFix&& onFix, OnNoFix&& onNoFix, OnDamaged&& onDamaged) const {
        if (const TGgaFields* fix = std::get_if<TGgaFields>(&m_answer)) return onFix(*fix);
        if (const Damaged* damaged = std::get_if<Damaged>(&m_answer))
            return onDamaged(damaged->reason);
        return onNoFix();
    }
    // Why the sentence is damaged; empty for a fix or no fix (a reader that takes no fix from
    // it, only checks it).
    std::string Damage() const {
        const Damaged* damaged = std::get_if<Damaged>(&m_answer);
        return damaged ? damaged->reason : std::string();
    }

private:
    std::variant<NoFix, TGgaFields, Damaged> m_answer;
};

// How a sentence of quality 0 (the receiver's "no fix") is taken: as the "accept invalid
// GPS" option says, or always as no fix (the position readers of GGA sentences).
enum class QualityZero { kAsOptionsSay, kNoFix };

// Reads a GGA sentence ("$" first, "GGA" at the fourth character) or a GGK sentence (a text
// holding "GGK", whose fields are counted from it). The checksum is checked when the options
// ask, a wrong one counted for the import's checksum warning. For GGA sentences, quality 0 is
// a fix only when `zero` and the options say so; GGK sentences follow the options.
GgaReading ReadGgaSentence(std::string_view text, QualityZero zero = QualityZero::kAsOptionsSay);

// 100 x (degrees + minutes / 60) of x = degrees x 100 + minutes; keeps the sign of x.
double NmeaToDegrees100(double x);

// An NMEA coordinate (ddmm.mmmm, signed) in 1e-7 degree, truncated towards 0; a corrupt
// sentence's 450 degrees stops at the int's end.
int NmeaToTenMillionths(double nmea);

}  // namespace tarvex
