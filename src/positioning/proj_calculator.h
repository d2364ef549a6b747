// The projection calculator: one geographic point on the GPS datum into a catalogue
// system, for the user to check a choice by hand.
#pragma once

#include <memory>
#include <string>

namespace tarvex {

namespace projlib {
class Crs;
class Transformer;
}  // namespace projlib

class ProjCalculator {
public:
    // Makes the GPS datum and the target ("+init=" + code). Ready() tells whether both
    // and the conversion between them exist.
    explicit ProjCalculator(const std::string& targetDefinition);
    ~ProjCalculator();

    bool Ready() const { return m_transformer != nullptr; }
    const std::string& Error() const { return m_error; }

    // Parses the texts (hemisphere letters "W" and "S") and converts. X and Y come back
    // as "%.9lf" degrees for a geographic target, "%.3lf" in its units otherwise. False,
    // with empty texts, when not ready or when the point can't be transformed.
    bool Convert(const std::string& longitudeText, const std::string& latitudeText,
                 std::string& xText, std::string& yText) const;

private:
    std::unique_ptr<projlib::Crs> m_source;
    std::unique_ptr<projlib::Crs> m_target;
    std::unique_ptr<projlib::Transformer> m_transformer;
    std::string m_error;
};

inline constexpr const char* kLatLonInputTip =
    "Use decimal degrees,\nspace separated degrees and minutes,\nor space separated degrees "
    "minutes and seconds\nYou can also use N, S, E and W for hemisphere";

}  // namespace tarvex
